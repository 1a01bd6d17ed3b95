#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::UI::InteractionBar {

// The interaction bars of a level: InteractionBarManager (also as IInteractionBarManager), created at
// once and ticked, and a pool of 5 bars named "InteractionBar" made from `InteractionBarPrefab` under
// the game canvas's "InteractionBar". A scene that authors no template (one without the level HUD)
// gets the manager alone, which keeps the factors the level rules hand it.
class InteractionBarInstaller final : public DI::Installer {
 public:
  static constexpr int InitialSize = 5;
  struct Settings {
    Engine::Prefab InteractionBarPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  InteractionBarInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::InteractionBar
