#include "frame/Helpers/ObjectDestroyerOnPlatform.h"

#include "frame/Helpers/RunningPlatform.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::Helpers {

ObjectDestroyerOnPlatform::ObjectDestroyerOnPlatform() : _platformName(RunningPlatformName()) {}

void ObjectDestroyerOnPlatform::Construct(DI::Resolver&) { Apply(); }

void ObjectDestroyerOnPlatform::OnCreated() { Apply(); }

void ObjectDestroyerOnPlatform::Apply() {
  if (_applied) return;
  _applied = true;
  if ((DestroyOnPlatforms & ParsePlatform(_platformName)) != PlatformFlags::None)
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Game::Helpers
