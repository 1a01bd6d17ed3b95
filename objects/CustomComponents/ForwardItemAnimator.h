#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <memory>

#include "kernel/Helpers/Timer.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/skeleton/Entry.h"
#include "platform/skeleton/SkeletalView.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::Interactable::Components {

// A figure on an object that stands still until the object can be worked, then plays once, and,
// with IdleTimeout above 0, again after each idle pause while the object stays available.
class ForwardItemAnimator : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float RewoundTime = 0.001f;
  static constexpr float PlaySpeed = 1.1f;

  Engine::Handle<Skeleton::SkeletalView> Animation;
  float IdleTimeout = -1;

  ForwardItemAnimator();
  ~ForwardItemAnimator() override;

  void Construct(DI::Resolver& resolver) override;
  // Listens to the object's availability on `signalBus` (none: it only plays on its idle timer).
  void Construct(DI::SignalBus* signalBus, Engine::IRandom* random = nullptr);
  void OnCreated() override;
  void OnStart() override;
  void Update() override;
  void OnDestroyed() override;

  bool IsAnimated() const { return _isAnimated; }
  bool IsAviability() const { return _isAviability; }

  static const Engine::FieldTable<ForwardItemAnimator>& Fields();

 private:
  void OnAviabilityChanged();
  void Play();
  void OnComplete(Skeleton::Entry entry);

  Game::Helpers::RandomSource _random;
  Helpers::Timer _timer{1, -1};
  bool _isAnimated = false;
  bool _isAviability = false;
  bool _isRestart = false;
  Skeleton::Entry::HandlerId _handler = 0;
  DI::Subscription _aviabilityChanged;
};

}  // namespace Game::Entities::Interactable::Components
