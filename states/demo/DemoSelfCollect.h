#pragma once
#include "platform/core/Component.h"

namespace Engine {
class ITime;
}

namespace Game::Entities::Interactable::States {

// The demo's stand-in for the player's tap: a collectable it sits on is finished, as a tap does,
// "AfterSeconds" (3) of scaled time after it appeared, so the spot throws the next one.
class DemoSelfCollect final : public Engine::Component {
 public:
  explicit DemoSelfCollect(const Engine::ITime& time) : _time(time) {}
  float AfterSeconds = 3;

  void Update() override;

 private:
  const Engine::ITime& _time;
  float _age = 0;
  bool _done = false;
};

}  // namespace Game::Entities::Interactable::States
