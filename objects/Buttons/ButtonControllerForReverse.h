#pragma once
#include "objects/Buttons/ButtonController.h"
#include "platform/core/Object.h"

namespace Game::Entities::Interactable {

class ICooldownState;

// A button that stays down while its cooldown runs and then springs back by itself. Its listeners
// hear it twice a cycle: when the cooldown starts running after the press, and when it springs back.
class ButtonControllerForReverse : public ButtonController {
 public:
  // Authored ("_cooldownState", a reference): the object of the countdown that times the pressed
  // position; without it the button never announces anything.
  Engine::Handle<Engine::GameObject> CooldownStateObject;
  // Its countdown, found when the object is built.
  ICooldownState* _cooldownState = nullptr;

  using ButtonController::Construct;
  void Construct(DI::Resolver& resolver) override;

  void Tick() override;
  // Only the state machine hears it: the pressed state starts with the press's end.
  void OnInteractionStarted() override;
  // Down, waiting for the cooldown to be seen running.
  void OnInteractionFinished(int multiplier) override;
  // The release, once the press was announced.
  void OnInteraction();
  // A cooldown button also needs its cooldown state.
  std::string CheckComposition(const std::vector<IState*>& states) const override;

 private:
  // Its own: the press was announced and the release is due (the plain button's flag is for
  // Complete and Return).
  bool _isCompleted = false;
  bool _isStarted = false;
};

}  // namespace Game::Entities::Interactable
