#pragma once
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "states/Handlers/SkeletonAnimationHandler.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Render {
class SpriteRenderer;
}
namespace Game::UI::RoundBar::Signals {
struct RestoreableTapStartSignal;
struct RestoreableTapStopSignal;
struct RestoreableTapSpeedChangedSignal;
}  // namespace Game::UI::RoundBar::Signals

namespace Game::Entities::Interactable::States::Handlers {

// Follows the production rounds of the timed tap provider on its own object (the round bar's start,
// stop and speed signals); signals of other objects' providers change nothing.
class SkeletonAnimationProductionFollower : public SkeletonAnimationHandler {
 public:
  using SkeletonAnimationHandler::Construct;
  void Construct(DI::SignalBus* signalBus) override;
  void OnDestroyed() override;

  virtual void OnStartProducing(float period, float speed) = 0;
  virtual void OnSpeedChanged(float speed) = 0;
  virtual void OnStopProducing() = 0;

 private:
  bool IsMine(const void* provider, Engine::GameObject* providerObject) const;

  DI::Subscription _start;
  DI::Subscription _stop;
  DI::Subscription _speed;
};

// One loop of the animation lasts one production period at the current speed; it restarts at each
// new period and rests on its first frame while nothing is produced.
class SkeletonAnimationProducingHandler : public SkeletonAnimationProductionFollower {
 public:
  void OnStart() override;
  void OnStartProducing(float period, float speed) override;
  // Before any period is known there is nothing to time the loop by: the figure stays still.
  void OnSpeedChanged(float speed) override;
  void OnStopProducing() override;

  float LatestNecessaryAnimationTime() const { return _latestNecessaryAnimationTime; }
  static const Engine::FieldTable<SkeletonAnimationProducingHandler>& Fields();

 protected:
  const char* TypeName() const override { return "SkeletonAnimationProducingHandler"; }
  float _latestNecessaryAnimationTime = 0;
};

// As the producing handler, with a still picture in place of the skeleton while nothing is produced.
class SkeletonAnimationAndSpriteProducingHandler : public SkeletonAnimationProducingHandler {
 public:
  // Authored; when not set, the first plain sprite renderer below the object that is not the
  // skeleton's.
  Engine::Handle<Render::SpriteRenderer> SpriteRenderer;

  using SkeletonAnimationProductionFollower::Construct;
  void Construct(DI::SignalBus* signalBus) override;
  void OnStart() override;
  void OnStartProducing(float period, float speed) override;
  void OnStopProducing() override;

  static const Engine::FieldTable<SkeletonAnimationAndSpriteProducingHandler>& Fields();

 protected:
  Skeleton::SkeletalView* FindSkeleton() const override;
  const char* TypeName() const override { return "SkeletonAnimationAndSpriteProducingHandler"; }

 private:
  void ShowSkeleton(bool show);
};

// Runs the animation at its own pace while the provider produces, frozen otherwise.
class SkeletonAnimationWhileProducingHandler : public SkeletonAnimationProductionFollower {
 public:
  static constexpr float StillSpeed = 0.001f;

  void OnStart() override;
  void OnStartProducing(float period, float speed) override;
  void OnSpeedChanged(float speed) override;
  void OnStopProducing() override;

  static const Engine::FieldTable<SkeletonAnimationWhileProducingHandler>& Fields();

 protected:
  const char* TypeName() const override { return "SkeletonAnimationWhileProducingHandler"; }
};

}  // namespace Game::Entities::Interactable::States::Handlers
