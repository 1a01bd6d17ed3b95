#pragma once
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"

namespace DI {
class SignalBus;
}

namespace Game::Entities::Interactable::States::Handlers {

// What the followers of a state's skeletal animation share: the skeleton (authored, else the one on
// their object) and the entry it plays on track 0. A follower that names an animation its skeleton
// lacks is reported with its object's path and removed; the level goes on.
class SkeletonAnimationHandler : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float RewoundTime = 0.001f;

  // Authored; when not set, Construct takes the one on the follower's object.
  Engine::Handle<Skeleton::SkeletalView> SkeletonAnimation;

  void Construct(DI::Resolver& resolver) override;
  virtual void Construct(DI::SignalBus* signalBus);

  Skeleton::SkeletalView* GetSkeleton() const { return SkeletonAnimation.Get(); }
  // The entry playing on track 0; empty without a skeleton or an entry.
  Skeleton::Entry Current() const;
  // False (after the report) when the skeleton lacks one of `names`; true without a skeleton.
  bool CheckAnimations(const char* type, const std::vector<std::pair<const char*, const std::string*>>& names);

 protected:
  // Where the skeleton is looked for when it is not authored.
  virtual Skeleton::SkeletalView* FindSkeleton() const;
  // The names the follower plays, with their field names, for the check.
  virtual std::vector<std::pair<const char*, const std::string*>> AnimationNames() const { return {}; }
  virtual const char* TypeName() const = 0;

  DI::SignalBus* _signalBus = nullptr;
  bool _isRefused = false;
};

}  // namespace Game::Entities::Interactable::States::Handlers
