#pragma once
#include "objects/SwitchingBuilding/ISwitchableState.h"
#include "platform/tween/Sequence.h"
#include "states/BaseState/BaseState.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Interactable::States {

// One of the two positions of a switching building. The building decides what is attached; the
// position only slides its figure towards the other position while an order runs and puts it back
// where it started.
class SwitchableState : public BaseState, public Interfaces::ISwitchableState {
 public:
  // Where the figure slides to; the building sets it to the other position at initialisation.
  Engine::Vec3 NextStatePosition;

  // Records where the figure starts. No base entry: the building attaches and detaches itself.
  void Enter() override;
  // The base exit, then the figure back at its start.
  void Exit() override;
  // For authored use: PathSettings.Attached on and off.
  void Attach() { PathSettings.Attached = true; }
  void Detach() { PathSettings.Attached = false; }
  // To NextStatePosition over the interaction time (plus a hair, so the state's finish comes
  // first), then back to the start. Nothing while a slide is playing.
  void Moving() override;
  // The building does not hop.
  void Jump() override {}

  // ISwitchableState
  void SetNextStatePosition(Engine::Vec3 position) override { NextStatePosition = position; }
  void SetAttached(bool attached) override { PathSettings.Attached = attached; }
  void StopMoving() override;

  // "NextStatePosition".
  static const Engine::FieldTable<SwitchableState>& Fields();

 private:
  Engine::Vec3 _startPosition;
  Tween::Sequence _movingTweenSequence;
};

}  // namespace Game::Entities::Interactable::States
