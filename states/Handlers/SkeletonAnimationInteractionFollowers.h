#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <cstdint>
#include <memory>
#include <string>

#include "states/Handlers/SkeletonAnimationHandler.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::Interactable::States {
class BaseState;
}

namespace Game::Entities::Interactable::States::Handlers {

// Follows whether a worker works the state beside it, each frame, and switches only on a change.
class SkeletonAnimationInteractionFollower : public SkeletonAnimationHandler {
 public:
  enum class EState : int32_t { Start = 0, Stop = 1 };

  using SkeletonAnimationHandler::Construct;
  void Construct(DI::SignalBus* signalBus) override;
  void Update() override;
  virtual void OnInteractionStart() = 0;
  virtual void OnInteractionStop() = 0;

  EState GetState() const { return _state; }
  BaseState* GetBaseState() const { return _baseState; }

 protected:
  // After the start and stop test, each frame.
  virtual void AfterFollow() {}

  BaseState* _baseState = nullptr;
  EState _state = EState::Stop;
};

// Idles, and plays its working animation while a worker works the state.
class SkeletonAnimationInteractHandler : public SkeletonAnimationInteractionFollower {
 public:
  std::string IdleName = "idle";
  std::string InteractName = "interact";

  void OnStart() override;
  void OnInteractionStart() override;
  void OnInteractionStop() override;
  void PlayAnimation(const std::string& name);

  static const Engine::FieldTable<SkeletonAnimationInteractHandler>& Fields();

 protected:
  std::vector<std::pair<const char*, const std::string*>> AnimationNames() const override;
  const char* TypeName() const override { return "SkeletonAnimationInteractHandler"; }
};

// As the interact handler, with a second idle played once every LowerRange to UpperRange seconds;
// each figure starts its first idle at a random moment so a row of them does not move in step.
class SkeletonAnimationRandomIdleHandler : public SkeletonAnimationInteractionFollower {
 public:
  std::string IdleName = "idle";
  std::string Idle2Name = "idle2";
  std::string InteractName = "interact";
  float UpperRange = 6;
  float LowerRange = 4;

  SkeletonAnimationRandomIdleHandler();
  ~SkeletonAnimationRandomIdleHandler() override;

  using SkeletonAnimationInteractionFollower::Construct;
  void Construct(DI::Resolver& resolver) override;
  void SetRandom(Engine::IRandom* random) { _random.Set(random); }
  void OnStart() override;
  void OnInteractionStart() override;
  void OnInteractionStop() override;
  void PlayAnimation(const std::string& name);

  float Timeout() const { return _timeout; }
  const std::string& CurrentName() const { return _current; }

  static const Engine::FieldTable<SkeletonAnimationRandomIdleHandler>& Fields();

 protected:
  void AfterFollow() override;
  std::vector<std::pair<const char*, const std::string*>> AnimationNames() const override;
  const char* TypeName() const override { return "SkeletonAnimationRandomIdleHandler"; }

 private:
  Engine::IRandom& Random();

  Game::Helpers::RandomSource _random;
  float _timeout = 0;
  std::string _current;
};

// Runs the figure of a producer at double speed from its start while a worker is inside, and
// freezes it when the worker leaves.
class SkeletonAnimationWorkerProducingHandler : public SkeletonAnimationInteractionFollower {
 public:
  static constexpr float WorkingScale = 2;

  void OnStart() override;
  void OnInteractionStart() override;
  void OnInteractionStop() override;

 protected:
  const char* TypeName() const override { return "SkeletonAnimationWorkerProducingHandler"; }
};

}  // namespace Game::Entities::Interactable::States::Handlers
