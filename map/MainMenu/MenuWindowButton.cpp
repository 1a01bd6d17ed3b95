/*
 * Turns a press on a menu button into the window its authored name stands for. Ordinary names go
 * through a table of openers and get a separate click-sound listener. "Lives" stays outside the
 * table, because both its window and its sound depend on the state of the lives at the moment of
 * the press. Initialize has nothing to do with presses: it announces the menu on the bus.
 */
#include "map/MainMenu/MenuWindowButton.h"

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "kernel/GameManager/Signals/MenuLaunchedSignal.h"
#include "rules/LifesManager/LifesManager.h"
#include "windows/AchievementsWindow/UiAchievementsWindow.h"
#include "windows/BuyLifeWindow/BuyLifeWindow.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/PromoGamesWindow/PromoGamesWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

namespace Game::UI::Buttons {

namespace {

using Opener = std::function<void(Windows::IWindowManager&)>;

// Built on first use and shared by all buttons. A new window needs an entry here, and its name
// then passes IsKnown as well.
const std::map<std::string, Opener>& Table() {
  static const std::map<std::string, Opener> table{
      {"Settings", [](Windows::IWindowManager& w) { w.Show<Windows::SettingsWindow::SettingsWindow>(); }},
      {"Quit",
       [](Windows::IWindowManager& w) {
         w.Show<Windows::ExitWindow::ExitSimpleWindow>({Windows::ExitWindow::ExitWindow::EExitType::Game});
       }},
      {"Leaderboard", [](Windows::IWindowManager& w) { w.Show<Windows::LeaderBoardWindow::LeaderBoardWindow>(); }},
      {"Achievements",
       [](Windows::IWindowManager& w) { w.Show<Windows::AchievementsWindow::UiAchievementsWindow>(); }},
      {"Promo", [](Windows::IWindowManager& w) { w.Show<Windows::PromoGamesWindow::PromoGamesWindow>(); }},
      {"Profiles", [](Windows::IWindowManager& w) { w.Show<Windows::ProfileWindow::ProfileWindow>(); }},
      {"Difficulty",
       [](Windows::IWindowManager& w) {
         w.Show<Windows::DifficultySwitchWindow::DifficultySwitchWindow>(
             {Windows::DifficultySwitchWindow::DifficultySwitchWindowParams{false}});
       }},
  };
  return table;
}

}  // namespace

// The lives row answers with its own sound: the click when it opens the refill, the refusal when
// the lives are full.
constexpr const char* Lives = "Lives";

// "Lives" is tested apart because it has no entry in the table.
bool MenuWindowButton::IsKnown(const std::string& window) { return window == Lives || Table().contains(window); }

MenuWindowButton::MenuWindowButton(::UI::Button& button, std::string window, Windows::IWindowManager& windows,
                                   DI::SignalBus& bus, std::function<Managers::LifesManager::LifesManager*()> lifes)
    : _window(std::move(window)), _windows(windows), _bus(bus), _lifes(std::move(lifes)) {
  _click = button.AddListener([this] { OnClick(); });
  // OnLivesClick picks its own sound, so the general click listener would add a second one.
  if (_window == Lives) return;
  // The capture refers to the bus itself and not to the constructor's parameter, so it stays valid
  // for as long as the bus lives.
  _sound = button.AddListener([&bus] {
    bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  });
}

void MenuWindowButton::OnClick() {
  if (_window == Lives) return OnLivesClick();
  // at throws std::out_of_range for a name missing from the table, which is why the name must pass
  // IsKnown before construction.
  Table().at(_window)(_windows);
}

void MenuWindowButton::OnLivesClick() {
  using Managers::AudioManager::EUIAudioClip;
  // Looked up anew on each press, so no pointer to the lives is kept between presses. An empty
  // finder and a finder that returns null both end in the refusal sound.
  auto* lifes = _lifes ? _lifes() : nullptr;
  if (lifes && !lifes->IsFull()) {
    _windows.Show<Windows::BuyLifeWindow::BuyLifeWindow>();
    _bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{EUIAudioClip::ButtonClick});
    return;
  }
  _bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{EUIAudioClip::BonusCancel});
}

// The installer constructs the button while bindings are still being installed, so the signal
// waits for this later call instead of going out from the constructor.
void MenuWindowButton::Initialize() { _bus.Fire(Managers::GameManager::Signals::MenuLaunchedSignal{}); }

}  // namespace Game::UI::Buttons
