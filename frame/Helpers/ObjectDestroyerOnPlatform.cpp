/*
 * Compares the platform name taken at construction with the authored flag set and destroys the
 * owning object on a match. Construct and OnCreated both lead into Apply, where the first call
 * decides and later ones return at once, so the flags must be filled in before either runs.
 */
#include "frame/Helpers/ObjectDestroyerOnPlatform.h"

#include "frame/Helpers/RunningPlatform.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::Helpers {

ObjectDestroyerOnPlatform::ObjectDestroyerOnPlatform() : _platformName(RunningPlatformName()) {}

const Engine::FieldTable<ObjectDestroyerOnPlatform>& ObjectDestroyerOnPlatform::Fields() {
  // Flags have no name table: the authored number is the set of platforms.
  static const Engine::FieldTable<ObjectDestroyerOnPlatform> table{
      {}, [](ObjectDestroyerOnPlatform& destroyer, const Engine::FieldReader& fields) {
        destroyer.DestroyOnPlatforms = static_cast<PlatformFlags>(
            fields.Int("DestroyOnPlatforms", static_cast<int>(destroyer.DestroyOnPlatforms)));
      }};
  return table;
}

void ObjectDestroyerOnPlatform::Construct(DI::Resolver&) { Apply(); }

void ObjectDestroyerOnPlatform::OnCreated() { Apply(); }

void ObjectDestroyerOnPlatform::Apply() {
  if (_applied) return;
  _applied = true;
  // With flags 6 (IOS and Android), "Android" gives 6 & 4 = 4 and the object goes; "Switch" gives
  // 6 & 8 = 0 and it stays.
  if ((DestroyOnPlatforms & ParsePlatform(_platformName)) != PlatformFlags::None)
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Game::Helpers
