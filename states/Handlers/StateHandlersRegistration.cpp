/*
 * Registers the six handlers under the names scene data uses, each with a function that fills a
 * handler from its authored fields. Five of them read through their own field table, and one reads
 * its single field by hand.
 */
#include "states/Handlers/StateHandlersRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "states/Handlers/SkeletonAnimationInteractionFollowers.h"
#include "states/Handlers/SkeletonAnimationProductionFollowers.h"

namespace Game {

namespace {
// T must offer a static Fields() whose table can read into a T; a handler without one cannot be
// registered this way.
template <typename T>
void RegisterWithFields(Engine::ComponentRegistry& components, const char* name) {
  components.Register<T>(name, [](T& handler, const Engine::FieldReader& fields) { T::Fields().Read(handler, fields); });
}
}  // namespace

void RegisterStateHandlers(Engine::ComponentRegistry& components) {
  namespace H = Entities::Interactable::States::Handlers;
  RegisterWithFields<H::SkeletonAnimationInteractHandler>(components, "SkeletonAnimationInteractHandler");
  RegisterWithFields<H::SkeletonAnimationRandomIdleHandler>(components, "SkeletonAnimationRandomIdleHandler");
  // This handler declares no Fields() of its own, so its reader is written out here.
  components.Register<H::SkeletonAnimationWorkerProducingHandler>(
      "SkeletonAnimationWorkerProducingHandler",
      [](H::SkeletonAnimationWorkerProducingHandler& handler, const Engine::FieldReader& fields) {
        // An absent field leaves the handler's reference as it was.
        if (fields.Has("SkeletonAnimation")) handler.SkeletonAnimation = fields.ComponentRef<Skeleton::SkeletalView>("SkeletonAnimation");
      });
  RegisterWithFields<H::SkeletonAnimationProducingHandler>(components, "SkeletonAnimationProducingHandler");
  RegisterWithFields<H::SkeletonAnimationAndSpriteProducingHandler>(components,
                                                                     "SkeletonAnimationAndSpriteProducingHandler");
  RegisterWithFields<H::SkeletonAnimationWhileProducingHandler>(components, "SkeletonAnimationWhileProducingHandler");
}

}  // namespace Game
