#pragma once
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::GameManager {

// What the waypoints demo scene needs of the game around it, where it runs on its own: a game state
// that stays in Gameplay unless told otherwise (with its GameStateChangedSignal) and a pause flag
// that nothing sets, an empty level settings record for any level and the common bundle with the
// balance assets and the sounds, the analytics' record of the player (each only when no scope above binds one), the declaration of
// IncreaseSpellPointSignal that the spells' installer will own, and a StarFountain that pops a star at the scene object named by "StarSpot" every
// "StarEverySeconds" (3) seconds.
class WaypointsDemoInstaller final : public DI::Installer {
 public:
  struct Settings {
    std::string StarSpot = "StarSpot";
    float StarEverySeconds = 3;
  };

  WaypointsDemoInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GameManager
