#include "frame/Helpers/HelpersRegistration.h"

#include <memory>

#include "frame/FramePlatform.h"
#include "frame/Helpers/ObjectDestroyerOnPlatform.h"
#include "frame/Helpers/SpriteFader.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

void RegisterHelpers(const FramePlatform& platform, Engine::ComponentRegistry& components) {
  Tween::TweenSystem& tweens = platform.Tweens;
  components.RegisterFactory("SpriteFader", [&tweens] { return std::make_unique<Helpers::SpriteFader>(tweens); });
  components.Register<Helpers::ObjectDestroyerOnPlatform>(
      "ObjectDestroyerOnPlatform", [](Helpers::ObjectDestroyerOnPlatform& destroyer, const Engine::FieldReader& f) {
        destroyer.DestroyOnPlatforms = static_cast<Helpers::PlatformFlags>(
            f.Int("DestroyOnPlatforms", static_cast<int>(destroyer.DestroyOnPlatforms)));
      });
}

}  // namespace Game
