#pragma once
#include <string>

#include "hud/Tooltips/TooltipComponent.h"
#include "platform/core/Math.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Game::Managers::GoalManager {
class IGoal;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::UI::Windows::BriefingWindow {

// One goal on the briefing: its icon and its count. A press held on it shows the goal's tooltip.
class BrifingGoalSlot final : public Tooltip::TooltipComponent {
 public:
  // Its parts: the children "Icon" (an image, which may carry an aspect-ratio fitter) and "Count"
  // (a text). A slot without one of them fails here. Without an icon locator (a game without its
  // interface atlas) the icons stay as they are.
  void Costruct(IUIIconLocator* iconLocator, DI::SignalBus& signalBus);

  void SetGoal(const Managers::GoalManager::IGoal& goal);

  // "goal." + the goal's id; the id of the tooltip a held press shows.
  std::string GetTooltipID() const override { return _tooltipId; }
  Engine::Vec3 GetTooltipPosition() const override;
  void ShowTooltip() override;

  const Managers::GoalManager::IGoal* Goal() const { return _goal; }
  ::UI::Image& Icon() const { return *_icon; }
  ::UI::Text& Count() const { return *_count; }

 private:
  ::UI::Text* _count = nullptr;
  ::UI::Image* _icon = nullptr;
  const Managers::GoalManager::IGoal* _goal = nullptr;
  IUIIconLocator* _uiIconLocator = nullptr;
};

}  // namespace Game::UI::Windows::BriefingWindow
