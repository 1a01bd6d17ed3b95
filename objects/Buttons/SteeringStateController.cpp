/*
 * Advances a mechanism once as many presses have arrived as it has resolved buttons. Load stores
 * the button objects, Initialize turns them into buttons and subscribes Click, and Click counts
 * until it calls OnInteractionFinished, which ends in NextState. The listeners call Click
 * virtually, so a subclass can replace the counting.
 */
#include "objects/Buttons/SteeringStateController.h"

#include "objects/Buttons/ButtonController.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Entities::Interactable {

void SteeringStateController::Load(SteeringStateController& controller, const Engine::FieldReader& fields) {
  Entities::MapEntity::Fields().Read(controller, fields);
  StateController::Fields().Read(controller, fields);
  controller.ButtonObjects.clear();
  for (Engine::GameObject* object : fields.ObjectRefs("Buttons")) controller.ButtonObjects.emplace_back(object);
}

std::vector<ButtonController*> SteeringStateController::FindButtons() const {
  std::vector<ButtonController*> buttons;
  // Keeps a null for an entry without a button, so that index i matches ButtonObjects[i] and
  // CheckComposition can name the entry.
  for (const auto& object : ButtonObjects) buttons.push_back(object ? object->Get<ButtonController>() : nullptr);
  return buttons;
}

std::string SteeringStateController::CheckComposition(const std::vector<IState*>&) const {
  const auto buttons = FindButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (!buttons[i])
      return "field \"Buttons\"[" + std::to_string(i) + "]: " +
             (ButtonObjects[i] ? "the object " + ButtonObjects[i]->Path() + " has no ButtonController"
                               : std::string("names no object"));
  return {};
}

void SteeringStateController::Initialize() {
  StateController::Initialize();
  Buttons = FindButtons();
  std::erase(Buttons, nullptr);
  // Both lists are asked: entries that led to no button leave Buttons empty too, but do not
  // trigger the immediate step.
  if (Buttons.empty() && ButtonObjects.empty()) {
    OnInteractionFinished(1);
    return;
  }
  for (ButtonController* button : Buttons)
    button->Subscrube(this, [this, life = _life.Token()](Interfaces::IButton& pressed) {
      if (life.IsAlive()) Click(pressed);
    });
}

void SteeringStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  NextState();
}

void SteeringStateController::NextState() {
  StateController::NextState();
  if (_isAlive && IsLastState()) LowerLayer(1);
}

void SteeringStateController::LowerLayer(int layers) {
  // Signed arithmetic lets layer 0 less 1 become -1, which the clamp turns back into 0.
  const auto layer = std::max(0, static_cast<int32_t>(Layer) - layers);
  Layer = static_cast<Components::EVirtualLayer>(layer);
  Managers::AlignManager::AlignManager::Realign(*this);
}

void SteeringStateController::Click(Interfaces::IButton& button) {
  button.Complete();
  ++_countPressedButton;
  // With three buttons the third press makes the count 3 and finishes. A fourth makes it 4, and on
  // the last state that sets both the count and the state back to 0.
  if (_countPressedButton == static_cast<int>(Buttons.size())) {
    OnInteractionFinished(1);
  } else if (IsLastState()) {
    _countPressedButton = 0;
    SetState(0);
  }
}

}  // namespace Game::Entities::Interactable
