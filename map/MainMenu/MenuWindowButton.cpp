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
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/ExitWindow/ExitWindow.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/ProfileWindow/ProfileWindow.h"
#include "windows/SettingsWindow/SettingsWindow.h"

namespace Game::UI::Buttons {

namespace {

using Opener = std::function<void(Windows::IWindowManager&)>;

const std::map<std::string, Opener>& Table() {
  static const std::map<std::string, Opener> table{
      {"Settings", [](Windows::IWindowManager& w) { w.Show<Windows::SettingsWindow::SettingsWindow>(); }},
      {"Quit",
       [](Windows::IWindowManager& w) {
         w.Show<Windows::ExitWindow::ExitSimpleWindow>({Windows::ExitWindow::ExitWindow::EExitType::Game});
       }},
      {"Leaderboard", [](Windows::IWindowManager& w) { w.Show<Windows::LeaderBoardWindow::LeaderBoardWindow>(); }},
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

bool MenuWindowButton::IsKnown(const std::string& window) { return Table().contains(window); }

MenuWindowButton::MenuWindowButton(::UI::Button& button, std::string window, Windows::IWindowManager& windows,
                                   DI::SignalBus& bus)
    : _window(std::move(window)), _windows(windows), _bus(bus) {
  _click = button.AddListener([this] { OnClick(); });
  _sound = button.AddListener([&bus] {
    bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  });
}

void MenuWindowButton::OnClick() { Table().at(_window)(_windows); }

void MenuWindowButton::Initialize() { _bus.Fire(Managers::GameManager::Signals::MenuLaunchedSignal{}); }

}  // namespace Game::UI::Buttons
