/*
 * Gives animation followers their skeleton and checks the names they mean to play. Construct
 * settles the skeleton, initializes it and compares the follower's AnimationNames with it; a
 * follower that fails is flagged and destroyed. Derived classes supply the names and may change
 * where the skeleton is looked for.
 */
#include "states/Handlers/SkeletonAnimationHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletonData.h"

namespace Game::Entities::Interactable::States::Handlers {

void SkeletonAnimationHandler::Construct(DI::Resolver& resolver) { Construct(resolver.TryResolve<DI::SignalBus>()); }

void SkeletonAnimationHandler::Construct(DI::SignalBus* signalBus) {
  _signalBus = signalBus;
  if (!SkeletonAnimation) SkeletonAnimation = FindSkeleton();
  // Initialized before the check, which reads the view's skeleton.
  if (auto* view = SkeletonAnimation.Get()) view->Initialize();
  if (!CheckAnimations(TypeName(), AnimationNames())) {
    // The flag is set besides the Destroy call so that derived code can stop at once: the
    // interaction followers' Update returns on it.
    _isRefused = true;
    GetGameObject().GetWorld().Destroy(*this);
  }
}

Skeleton::SkeletalView* SkeletonAnimationHandler::FindSkeleton() const {
  return GetGameObject().Get<Skeleton::SkeletalView>();
}

Skeleton::Entry SkeletonAnimationHandler::Current() const {
  auto* view = SkeletonAnimation.Get();
  return view ? view->GetAnimationState().Current() : Skeleton::Entry();
}

bool SkeletonAnimationHandler::CheckAnimations(const char* type,
                                               const std::vector<std::pair<const char*, const std::string*>>& names) {
  auto* view = SkeletonAnimation.Get();
  const auto& skeleton = view ? view->GetSkeleton() : nullptr;
  // With no skeleton there is nothing to compare, so the follower is kept; Current then gives an
  // empty entry, which callers must test.
  if (!skeleton) return true;
  // The first missing name ends the check, so a follower with two wrong names has only the earlier
  // one reported.
  for (const auto& [field, name] : names) {
    if (skeleton->FindAnimation(*name)) continue;
    GetGameObject().GetWorld().Log().Error(std::string(type) + ": the object " + GetGameObject().Path() +
                                           " field \"" + field + "\" names the animation \"" + *name +
                                           "\" that its skeleton \"" + skeleton->Name + "\" lacks; it is not built");
    return false;
  }
  return true;
}

}  // namespace Game::Entities::Interactable::States::Handlers
