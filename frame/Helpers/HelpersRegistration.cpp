/*
 * Ties the helper component types to the names that authored data uses for them; SpriteFader is
 * also registered with the platform's tweens, the other with nothing more.
 */
#include "frame/Helpers/HelpersRegistration.h"

#include "frame/FramePlatform.h"
#include "frame/Helpers/ObjectDestroyerOnPlatform.h"
#include "frame/Helpers/SpriteFader.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterHelpers(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  components.RegisterWith<Helpers::SpriteFader>("SpriteFader", platform.Tweens);
  components.Register<Helpers::ObjectDestroyerOnPlatform>("ObjectDestroyerOnPlatform");
}

}  // namespace Game
