#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <memory>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::CustomComponents {

// What the two start spreaders share: the random source of the scope, or one of their own.
class SkeletonAnimationStart : public Engine::Component, public Context::IInjectable {
 public:
  SkeletonAnimationStart();
  ~SkeletonAnimationStart() override;
  void Construct(DI::Resolver& resolver) override;
  void SetRandom(Engine::IRandom* random) { _random.Set(random); }

 protected:
  Engine::IRandom& Random();

 private:
  Game::Helpers::RandomSource _random;
};

// Holds the skeletal animation on its object back by Delay plus a short random wait, so figures
// placed together do not start in step.
class SkeletonAnimationDelay : public SkeletonAnimationStart {
 public:
  static constexpr float ExtraMin = 0.05f;
  static constexpr float ExtraMax = 0.15f;
  float Delay = 0;
  void OnStart() override;
  static const Engine::FieldTable<SkeletonAnimationDelay>& Fields();
};

// Starts the skeletal animation on its object at a random moment of it.
class SkeletonAnimationOffset : public SkeletonAnimationStart {
 public:
  void OnStart() override;
};

}  // namespace Game::Entities::CustomComponents
