#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::GamepadInputManager {

// Binds the pad layer (SDL's controllers in a window, a virtual source headless, or the source the
// scope already binds), the game's action set, the recent-input answer for the briefing, and the
// gamepad manager, made at once. Runs after the input and controls installers, which it needs.
class GamepadInputManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    // Focus may land on objects no worker can reach right now.
    bool ChooseInactiveObjects = false;
    static const Engine::FieldTable<Settings>& Fields();
  };

  GamepadInputManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(settings), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored field: "chooseInactiveObjects" (false).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GamepadInputManager
