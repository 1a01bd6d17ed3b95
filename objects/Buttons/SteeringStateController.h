#pragma once
#include <string>
#include <vector>

#include "objects/Interactable/ICompositionCheck.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"

namespace Engine {
class FieldReader;
}

namespace Game::Entities::Interactable {

class ButtonController;
namespace Interfaces {
class IButton;
}

// A mechanism its buttons steer: once every button has been pressed it finishes and steps forward
// (each pressed button staying down); without buttons it takes that step as soon as it exists.
class SteeringStateController : public StateController, public ICompositionCheck {
 public:
  // Authored ("Buttons"): the objects of the buttons that steer this one.
  std::vector<Engine::Handle<Engine::GameObject>> ButtonObjects;
  // Their buttons, found when the object is composed.
  std::vector<ButtonController*> Buttons;

  // The facade's, then the first step at once without buttons, else a press listener on each.
  void Initialize() override;
  void OnInteractionFinished(int multiplier) override;
  // The facade's step; landing on the last state it goes one layer down.
  void NextState() override;
  bool IsAvailableBonus() override { return false; }
  // A press of one of its buttons.
  virtual void Click(Interfaces::IButton& button);
  // Every Buttons entry must be an object with a button.
  std::string CheckComposition(const std::vector<IState*>& states) const override;

  // Reads "Buttons" beside the facade's fields.
  static void Load(SteeringStateController& controller, const Engine::FieldReader& fields);

 protected:
  // One layer down (never below the lowest) and realigned.
  void LowerLayer(int layers);
  // The Buttons entries' buttons, none for an entry without one.
  std::vector<ButtonController*> FindButtons() const;

  int _countPressedButton = 0;
  // Listeners handed to the buttons check it: a button may outlive this object.
  Engine::LifetimeGuard _life;
};

}  // namespace Game::Entities::Interactable
