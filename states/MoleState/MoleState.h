#pragma once
#include <cstdint>

#include "states/TapableState/TapableState.h"

namespace Engine {
class ITime;
}

namespace Game::Entities::Interactable::States {

// A mole of the mole-hills: on entry it grows out of the ground over its InteractionTime; worked
// on, it shrinks to nothing over the same time and is back at full size for its next turn.
class MoleState : public TapableState {
 public:
  enum class EState : int32_t {
    AboveAGround = 0,
    Buried = 1,
    Burying = 2,
    Underground = 3,
    Unearthed = 4,
    Unearthing = 5
  };

  // Grows and shrinks on the frame time of `time`.
  explicit MoleState(const Engine::ITime& time) : _time(time) {}

  // No base entry: it starts to grow out.
  void Enter() override { _state = EState::Unearthed; }
  void Tick() override;
  void OnInteractionStarted() override;
  void OnInteractionFinished(int multiplier) override;

  EState GetState() const { return _state; }

 private:
  float InteractionSeconds() const;
  void StartBurying();

  const Engine::ITime& _time;
  EState _state = EState::AboveAGround;
  Engine::Vec3 _scale{1, 1, 1};
  float _stepScale = 0;
};

}  // namespace Game::Entities::Interactable::States
