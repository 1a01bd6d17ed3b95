#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <memory>

#include "kernel/Helpers/Timer.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::CustomComponents {

// A fish under the water's surface: the top view ripples; every IdleTimeoutMin to IdleTimeoutMax
// seconds the fish view takes its place for one jump of the fish animation.
class FishAnimator : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float RewoundTime = 0.001f;

  Engine::Handle<Skeleton::SkeletalView> FishAnimation;
  Engine::Handle<Engine::GameObject> FishView;
  Engine::Handle<Engine::GameObject> TopView;
  float IdleTimeoutMin = 5;
  float IdleTimeoutMax = 15;

  FishAnimator();
  ~FishAnimator() override;

  void Construct(DI::Resolver& resolver) override;
  void SetRandom(Engine::IRandom* random) { _random.Set(random); }
  void OnCreated() override;
  void OnStart() override;
  void Update() override;

  bool IsJumping() const { return _handler != 0; }

  static const Engine::FieldTable<FishAnimator>& Fields();

 private:
  void OnComplete(Skeleton::Entry entry);
  Engine::IRandom& Random();

  Game::Helpers::RandomSource _random;
  Helpers::Timer _timer{1, -1};
  Skeleton::Entry _jump;
  Skeleton::Entry::HandlerId _handler = 0;
};

}  // namespace Game::Entities::CustomComponents
