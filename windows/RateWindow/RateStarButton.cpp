/*
 * Switches a star between lit and unlit by enabling or disabling its lit picture. No separate flag
 * is kept: the picture's enabled state is the star's state, written through SetLit and read back
 * by IsLit.
 */
#include "windows/RateWindow/RateStarButton.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI::Windows::RateWindow {

const Engine::FieldTable<RateStarButton>& RateStarButton::Fields() {
  // Built once, on the first call, and shared by all stars; the strings must match the authored
  // field names.
  static const Engine::FieldTable<RateStarButton> table{{"_starButton", &RateStarButton::_starButton},
                                                        {"_activeImage", &RateStarButton::_activeImage}};
  return table;
}

void RateStarButton::Construct() { Deactivate(); }

::UI::Button& RateStarButton::GetButton() const {
  auto* button = _starButton.Get();
  if (!button) throw Engine::SceneDataError(GetGameObject().Path() + ": RateStarButton has no _starButton");
  return *button;
}

void RateStarButton::Activate() { SetLit(true); }

void RateStarButton::Deactivate() { SetLit(false); }

// A star without a lit picture reads as unlit, even after Activate.
bool RateStarButton::IsLit() const {
  auto* image = _activeImage.Get();
  return image && image->Enabled();
}

void RateStarButton::SetLit(bool lit) {
  if (auto* image = _activeImage.Get()) image->SetEnabled(lit);
}

}  // namespace Game::UI::Windows::RateWindow
