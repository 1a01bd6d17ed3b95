/*
 * Runs the rate prompt: Show lights the whole row, a star tap changes the rating, and the rate or
 * later button closes the window. The stars and `_currentRate` change together, so the number sent
 * matches the row on screen. Rating reports to analytics and the rate manager, may open the store
 * page, and leaves a delayed thank-you notice with the async manager. Construct must come before
 * the rest, as it finds the template's parts and connects the buttons.
 */
#include "windows/RateWindow/RateWindow.h"

#include <functional>
#include <string>

#include "frame/Configuration/StorePage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/LinkOpener.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rules/RateManager/RateManager.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/ErrorWindow/ErrorWindow.h"
#include "windows/RateWindow/RateStarButton.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::RateWindow {

namespace {

constexpr float FadeSeconds = 0.2f;

// Waits and then runs `callback` once; hosted by the async manager, so it outlives the window's fade.
Engine::Routine WaitBeforeReturn(float seconds, std::function<void()> callback) {
  // Both parameters are taken by value, so the suspended routine keeps its own copies; references
  // to the caller's temporaries would dangle by the time it resumes.
  co_await Engine::Seconds{seconds};
  callback();
}

}  // namespace

RateWindow::RateWindow() = default;
RateWindow::~RateWindow() = default;

void RateWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _globalWindowManager = &c.GlobalWindows;
  _rateManager = &c.Rates;
  _localizationSystem = &c.Localization;
  // May be null, unlike the other collaborators, which come as references; OnRateButton checks it
  // before reporting.
  _gameAnalyticsGroup = c.Analytics;
  _asyncManager = &c.Async;
  _links = &c.Links;
  _store = &c.Store;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerTextField = &w.Require<::UI::Text>("Panel/Header", "Text");
  _rateButton = &w.Require<::UI::Button>("Panel/RateButton", "Button");
  _laterButton = &w.Require<::UI::Button>("Panel/LaterButton", "Button");
  _neverToggle = &w.Require<::UI::Toggle>("Panel/Never/Toggle", "Toggle");
  _neverText = &w.Require<::UI::Text>("Panel/Never/Text", "Text");
  if (auto* row = w.FindPath("Panel/Stars")) _starButtons = row->GetAllInChildren<RateStarButton>(true);
  if (_starButtons.empty())
    throw Engine::SceneDataError("window template " + GetGameObject().Name() + ": no RateStarButton below \"Panel/Stars\"");

  w.Register(c.Windows, *this);
  w.AddButton(*_rateButton, [this] { OnRateButton(); });
  w.AddButton(*_laterButton, [this] { OnLaterButton(); });
  // A star tap plays no click of its own.
  for (size_t p = 0; p < _starButtons.size(); ++p)
    w.Keep(_starButtons[p]->GetButton().AddListener([this, k = static_cast<int>(p) + 1] { TapOnStar(k); }));
  // The subscription is kept in a member because its callback uses this window.
  _localizationChanged = c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  // Writes to the header and "never" texts, so it has to follow the lookups above.
  Localize();
}

void RateWindow::Initialize() { GetGameObject().SetActive(false); }

void RateWindow::Localize() {
  _headerTextField->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "header"));
  _neverText->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "never"));
}

void RateWindow::Show(const std::vector<std::any>&) {
  // A tick left from an earlier opening must not carry over to this one.
  _neverToggle->SetIsOn(false);
  // The whole row lights up, and the rating the rate button sends is the one the row shows.
  for (auto* star : _starButtons) star->Activate();
  // Taken from the row's length, so a row of five stars starts at 5 and a template with another
  // count still agrees with what is lit.
  _currentRate = static_cast<int>(_starButtons.size());
  _common->Open(FadeSeconds);
}

void RateWindow::Hide() { _common->Close(FadeSeconds); }

bool RateWindow::IsShowing() const { return _common && _common->IsShowing(); }

void RateWindow::TapOnStar(int k) {
  _rateButton->SetInteractable(true);
  for (size_t p = 0; p < _starButtons.size(); ++p) {
    // `k` counts from 1 and `p` from 0: with five stars, k = 3 lights positions 0, 1 and 2 and
    // puts out 3 and 4.
    if (static_cast<int>(p) < k) _starButtons[p]->Activate();
    else _starButtons[p]->Deactivate();
  }
  _currentRate = k;
}

void RateWindow::OnRateButton() {
  _windowManager->Hide(*this);
  if (_gameAnalyticsGroup) _gameAnalyticsGroup->Rate(_currentRate);
  // Called for every rating, high or low, and whether or not analytics is present.
  _rateManager->Rated();
  OnRateWindowClosed();
}

void RateWindow::OnRateWindowClosed() {
  // With StoreRating at 4, ratings 4 and 5 open the store page and 3 does not; the thank-you
  // notice follows in either case.
  if (_currentRate >= StoreRating) _links->Open(_store->Link);
  // Copying the pointer lets the callback capture the manager instead of `this`, so it touches
  // nothing of the window, which is already closing. The manager itself must still exist when the
  // delay ends.
  WindowManager* windows = _globalWindowManager;
  _asyncManager->StartRoutine(WaitBeforeReturn(ThanksDelaySeconds, [windows] {
    windows->Show<ErrorWindow::ErrorWindow>({std::string("rate.thanks"), std::string("rate.infotext")});
  }));
}

void RateWindow::OnLaterButton() {
  _windowManager->Hide(*this);
  // The ticked box makes the same call as a sent rating, but with no analytics report, store page
  // or thank-you notice.
  if (_neverToggle->IsOn()) _rateManager->Rated();
}

}  // namespace Game::UI::Windows::RateWindow
