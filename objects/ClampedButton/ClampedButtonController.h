#pragma once
#include "kernel/Interactable/IClampedButton.h"
#include "objects/Interactable/StateController.h"

namespace Game::Entities::Interactable {

// A button that a worker holds down: for now the object facade as it stands, marked as a held
// button so that the level services that must treat one apart can tell it.
class ClampedButtonController : public StateController, public Interfaces::IClampedButton {};

}  // namespace Game::Entities::Interactable
