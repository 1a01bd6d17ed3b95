/*
 * Shows one of two texts on the lives widget: a running countdown or a localized full text.
 * Construct puts the pair in its starting state, and from then on Update polls the lives manager
 * and SetTimer swaps the pair when the remaining time crosses zero. SwapText flips both objects
 * blindly, so everything here depends on exactly one of them being active.
 */
#include "map/LifeTimer/UILifeTimer.h"

#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "rules/LifesManager/LifesManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::LifeTimer {

namespace {
::UI::Text& RequireText(Engine::GameObject& widget, const char* child) {
  Engine::GameObject* node = widget.Find(child);
  ::UI::Text* text = node ? node->Get<::UI::Text>() : nullptr;
  // Stops construction with the widget's path and the child's name, so the later methods can use
  // both texts without null checks.
  if (!text) throw std::logic_error("UILifeTimer on " + widget.Path() + " has no text \"" + child + "\"");
  return *text;
}
}  // namespace

void UILifeTimer::Construct(DI::Resolver& resolver) {
  Construct(RequireText(GetGameObject(), "Timer"), RequireText(GetGameObject(), "Full"),
            resolver.TryResolve<Managers::LifesManager::LifesManager>(),
            resolver.Resolve<Localization::LocalizationSystem>(), resolver.Resolve<DI::SignalBus>());
}

void UILifeTimer::Construct(::UI::Text& timer, ::UI::Text& full, Managers::LifesManager::LifesManager* lifesManager,
                            Localization::LocalizationSystem& localizationSystem, DI::SignalBus& signalBus) {
  _timer = &timer;
  _full = &full;
  _lifesManager = lifesManager;
  _localizationSystem = &localizationSystem;
  // Sets the one-active state that SwapText needs, whatever the scene was authored with.
  _timer->GetGameObject().SetActive(true);
  _full->GetGameObject().SetActive(false);
  _localized = signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  // The subscription only reports later language changes, so the first text is set by hand.
  Localize();
}

void UILifeTimer::Localize() { _full->SetText(_localizationSystem->_("ui.mainmenu.fullheart")); }

void UILifeTimer::Update() {
  if (_lifesManager) SetTimer(_lifesManager->CurrentLastTime());
}

// Zero and negative times count as full. A time of 0.5 still counts as running and reads "00:00".
void UILifeTimer::SetTimer(double time) {
  if (time > 0) {
    if (!_timer->GetGameObject().ActiveSelf()) SwapText();
    _timer->SetText(TimeToString(time));
  } else if (!_full->GetGameObject().ActiveSelf()) {
    SwapText();
  }
}

// Each object is flipped from its own state: one on and one off trade places, but two in the same
// state would stay equal.
void UILifeTimer::SwapText() {
  Engine::GameObject& timer = _timer->GetGameObject();
  Engine::GameObject& full = _full->GetGameObject();
  const bool timerActive = timer.ActiveSelf(), fullActive = full.ActiveSelf();
  timer.SetActive(!timerActive);
  full.SetActive(!fullActive);
}

// Fractions are cut, not rounded: 3599.9 gives "59:59" and 3600 gives "01:00:00". For 3725.9,
// hours is 1 and rest is 125, which gives "01:02:05".
std::string UILifeTimer::TimeToString(double time) {
  const auto whole = static_cast<int64_t>(time);
  const int64_t hours = whole / 3600;
  const auto rest = static_cast<int64_t>(time - static_cast<double>(hours * 3600));
  if (whole >= -3599 && whole <= 3599) return fmt::format("{:02}:{:02}", rest / 60, rest % 60);
  return fmt::format("{:02}:{:02}:{:02}", hours, rest / 60, rest % 60);
}

void UILifeCounter::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.Resolve<Managers::SaveManager::ISaveManager>());
}

}  // namespace Game::UI::LifeTimer
