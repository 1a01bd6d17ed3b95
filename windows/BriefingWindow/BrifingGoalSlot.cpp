/*
 * Fills one goal slot of the briefing. Costruct looks up the slot's image and text and has to run
 * before SetGoal or GetTooltipPosition, which use them unchecked. SetGoal writes the count and the
 * tooltip id at once, while the icon arrives through the locator's callback.
 */
#include "windows/BriefingWindow/BrifingGoalSlot.h"

#include "kernel/GoalManager/IGoal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::UI::Windows::BriefingWindow {

namespace {
// The error covers both a missing child and a child without the component, and names the slot's
// path so the template can be mended.
template <typename T>
T& Part(Engine::GameObject& slot, const char* name, const char* typeName) {
  auto* child = slot.Find(name);
  T* part = child ? child->Get<T>() : nullptr;
  if (!part)
    throw Engine::SceneDataError("briefing goal slot " + slot.Path() + ": no \"" + name + "\" with a " + typeName);
  return *part;
}
}  // namespace

void BrifingGoalSlot::Costruct(IUIIconLocator* iconLocator, DI::SignalBus& signalBus) {
  _uiIconLocator = iconLocator;
  Construct(signalBus);
  _icon = &Part<::UI::Image>(GetGameObject(), "Icon", "Image");
  _count = &Part<::UI::Text>(GetGameObject(), "Count", "Text");
}

void BrifingGoalSlot::SetGoal(const Managers::GoalManager::IGoal& goal) {
  // Only the address is kept, so the goal must outlive its use through Goal().
  _goal = &goal;
  _tooltipId = "goal." + goal.GetId();
  const int total = goal.GetTotalCount();
  // A total of 0 leaves the text empty; a total of 12 shows "12".
  _count->SetText(total == 0 ? std::string() : std::to_string(total));
  if (!_uiIconLocator) return;
  // The icon may come later than this call: it goes to the slot only while the slot is there.
  Engine::Handle<Engine::Component> self(this);
  _uiIconLocator->GetGoalIconAsync(goal, [self, this](std::shared_ptr<const Render::Sprite> sprite) {
    // The handle is checked before any member is touched, as the slot may be gone by now.
    if (!sprite || !self.Get()) return;
    _icon->SetSprite(sprite);
    if (auto* fitter = _icon->GetGameObject().Get<::UI::AspectRatioFitter>()) {
      const Engine::Vec2 size = sprite->Size();
      // A sprite of 128 by 64 gives a ratio of 2. A height of zero is skipped, since it can't be
      // divided by.
      if (size.y > 0) fitter->SetAspectRatio(size.x / size.y);
    }
  });
}

Engine::Vec3 BrifingGoalSlot::GetTooltipPosition() const { return _icon->GetGameObject().Position(); }

void BrifingGoalSlot::ShowTooltip() {
  // A window's tooltip: a point of the global canvas.
  FireShowTooltip(true);
}

}  // namespace Game::UI::Windows::BriefingWindow
