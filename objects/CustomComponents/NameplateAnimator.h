#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <memory>

#include "kernel/Helpers/Timer.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::CustomComponents {

// A name plate that plays its skeletal animation once, then rests for IdleTimeout seconds (the first
// rest is drawn up to twice as long, so plates do not play together); with IdleTimeout 0 or less it
// replays without a pause.
class NameplateAnimator : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float RewoundTime = 0.001f;

  Engine::Handle<Skeleton::SkeletalView> NameplateAnimation;
  float IdleTimeout = -1;

  NameplateAnimator();
  ~NameplateAnimator() override;

  void Construct(DI::Resolver& resolver) override;
  void SetRandom(Engine::IRandom* random) { _random.Set(random); }
  void OnCreated() override;
  void Update() override;

  bool IsAnimated() const { return _isAnimated; }
  float TimerRest() const { return _timer.GetRest(); }

  static const Engine::FieldTable<NameplateAnimator>& Fields();

 private:
  void OnComplete(Skeleton::Entry entry);

  Game::Helpers::RandomSource _random;
  Helpers::Timer _timer{1, -1};
  bool _isAnimated = false;
  Skeleton::Entry::HandlerId _handler = 0;
};

}  // namespace Game::Entities::CustomComponents
