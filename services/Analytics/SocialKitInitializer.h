#pragma once
#include "platform/di/IInitializable.h"

namespace Engine {
class ILog;
}

namespace Game::Analytics {

class SocialKit;

// Starts the social kit when the application scope initialises and reports the app as activated
// once the kit is ready.
class SocialKitInitializer final : public DI::IInitializable {
 public:
  SocialKitInitializer(SocialKit& kit, Engine::ILog& log) : _kit(kit), _log(log) {}
  void Initialize() override;

 private:
  void OnInitComplete();

  SocialKit& _kit;
  Engine::ILog& _log;
};

}  // namespace Game::Analytics
