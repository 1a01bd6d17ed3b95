#pragma once
#include "frame/Input/InputManagerSettings.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::InputManager {

class PickRules;

// Declares the input signals, binds the authored settings, then the one input manager: the touch
// manager, made at once, under IInputManager and its own type; in an auto-play test scene the
// simulated pointer of the harness instead (which also needs the async manager), and so in a run
// of the game program that plays the levels by itself. Needs the world camera (the camera
// installer runs first, in this scope or a parent).
class InputManagerInstaller final : public DI::Installer {
 public:
  using Settings = InputManagerSettings;

  // `picks` is what picking knows of the higher subsystems' kinds; it must outlive the scope.
  // `autoPlayRun`: the program plays the levels by itself.
  InputManagerInstaller(Settings settings, Context::InstallContext& context, PickRules& picks, bool autoPlayRun = false)
      : _settings(settings), _picks(picks), _context(context), _autoPlayRun(autoPlayRun) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "RaycastRadius" (0.5), "RaycastDropRadius" (2).
  static Settings ReadSettings(const Engine::FieldReader& fields);
  // The 23 signals of the input layer, in their order; other input installers share them.
  static void DeclareSignals(DI::Container& container);

 private:
  Settings _settings;
  PickRules& _picks;
  Context::InstallContext& _context;
  bool _autoPlayRun;
};

}  // namespace Game::Managers::InputManager
