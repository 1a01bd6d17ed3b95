#pragma once
#include <string>

#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::UI::Windows::Demo {

// What the windows gallery scene needs of the game around it, where it runs on its own: saves kept
// in memory (the gallery's profile never touches the player's), a game state that stays in the
// menu (with its signals), the pause flag and the level-progression numbers, each only when no
// scope above brings them; then the gallery itself. Authored: "ButtonPrefab", the gallery's button
// template, and "ButtonRow", the path of the scene object the buttons go under.
class WindowsDemoInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab ButtonPrefab;
    std::string ButtonRow;
    static const Engine::FieldTable<Settings>& Fields();
  };

  WindowsDemoInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Windows::Demo
