/*
 * Keeps a coin count, shows it, animates each added coin and gives the world position coins fly
 * to. Parts are looked up once, on first use, so the methods also work before OnStart.
 */
#include "windows/WinWindow/CoinsSlot.h"

#include <fmt/format.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI::Windows::WinWindow {

void CoinsSlot::FindParts() {
  if (_found) return;
  // Set even if a part is missing: the search is not repeated, and children added later are not
  // picked up.
  _found = true;
  Engine::GameObject& self = GetGameObject();
  if (!textCount) textCount = self.GetInChildren<::UI::Text>(true);
  _skeletonGraphic = self.GetInChildren<Skeleton::SkeletalView>(true);
  if (auto* image = self.GetInChildren<::UI::Image>(true)) _point = &image->GetGameObject();
}

void CoinsSlot::OnStart() { FindParts(); }

void CoinsSlot::IncreaseCount() {
  FindParts();
  if (_skeletonGraphic) {
    auto& state = _skeletonGraphic->GetAnimationState();
    state.Play("2", false);
    state.Queue("idle", true, 0);
  }
  ++count;
  UpdateText();
}

void CoinsSlot::UpdateText() {
  FindParts();
  if (textCount) textCount->SetText(count != 0 ? fmt::format("+{}", count) : std::string("0"));
}

void CoinsSlot::ResetSlot() {
  count = 0;
  UpdateText();
}

Engine::Vec3 CoinsSlot::GetPoint() {
  FindParts();
  // Without an image among the children, the slot's own position serves.
  return _point ? _point->Position() : GetGameObject().Position();
}

}  // namespace Game::UI::Windows::WinWindow
