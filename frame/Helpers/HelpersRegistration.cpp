#include "frame/Helpers/HelpersRegistration.h"

#include <memory>

#include "frame/FramePlatform.h"
#include "frame/Helpers/ObjectDestroyerOnPlatform.h"
#include "frame/Helpers/SpriteFader.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterHelpers(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Tween::TweenSystem& tweens = platform.Tweens;
  components.RegisterWith<Helpers::SpriteFader>("SpriteFader", tweens);
  components.Register<Helpers::ObjectDestroyerOnPlatform>("ObjectDestroyerOnPlatform");
}

}  // namespace Game
