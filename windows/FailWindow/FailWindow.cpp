/*
 * Shows the result of a lost level and offers a replay, the map or the leaderboard. Show copies
 * its parameters, fills the texts, opens the window and signals that it has opened; Hide reverses
 * the input signal. Replay and leaderboard open another window on top and leave this one in place,
 * while the map choice hides it and changes the game state. Gamepad keys lead to the same three
 * handlers, but only while no other window is open.
 */
#include "windows/FailWindow/FailWindow.h"

#include <stdexcept>
#include <string>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WinWindow/ResultTexts.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::FailWindow {

using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

FailWindow::FailWindow() = default;
FailWindow::~FailWindow() = default;

// WindowCommon comes first because the part lookups go through it, and Localize last because it
// writes into the text fields found here.
void FailWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Gamepad;
  _tweens = &c.Tweens;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _texts = WinWindow::ResultTextFields::Find(*_common);
  // The lookup asks for the Image, but the object is what is kept, since Show switches the whole
  // piece on or off.
  _puzzle = &_common->Require<::UI::Image>("Panel/Puzzle", "Image").GetGameObject();
  _replayButton = &_common->Require<::UI::Button>("Panel/ReplayButton", "Button");
  _mapButton = &_common->Require<::UI::Button>("Panel/MapButton", "Button");
  _leaderBoardButton = &_common->Require<::UI::Button>("Panel/LeaderBoardButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_replayButton, [this] { OnReplayClick(); });
  _common->AddButton(*_mapButton, [this] { OnMapClick(); });
  _common->AddButton(*_leaderBoardButton, [this] { OnLeaderBoardClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
  Localize();
}

void FailWindow::Initialize() { GetGameObject().SetActive(false); }

// Writes the captions; the figures of the current loss are filled in by Show.
void FailWindow::Localize() {
  _texts.WriteCaptions(*_localizationSystem, "ui.window.final.fail");
}

void FailWindow::Show(const std::vector<std::any>& args) {
  // Gives null for an empty list or another type, and both are refused below.
  const auto* params = args.empty() ? nullptr : std::any_cast<FailWindowParams>(&args.front());
  // Refused before anything changes, so the manager neither lists the window nor pauses.
  if (!params) throw std::invalid_argument("FailWindow: shown without its FailWindowParams");
  // Copied, so the window does not depend on the caller's list after Show returns.
  _param = *params;
  // Counted after the check, so a refused call does not add to it.
  ++_showCount;
  _texts.Score->SetText(std::to_string(_param->LevelScore));
  // Lost on time: none is left, whatever the record says.
  _texts.TimeLeft->SetText("0");
  _texts.Resources->SetText(std::to_string(_param->Resources));
  // The window lives for the run: the piece is set again on every loss.
  _puzzle->SetActive(_param->Puzzle);
  _texts.CurrentTime->SetText(
      _localizationSystem->_("ui.window.final.current_time", {WinWindow::FormatTime(_param->CompliteTime)}));
  // These glyphs must agree with the switch in OnInputDown: Accept replays, Square goes to the
  // map, Reject opens the leaderboard.
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_replayButton, PlayerActionTypes::Accept);
    _gamepadIcon->GetGamepadIconImage(*_mapButton, PlayerActionTypes::Square);
    _gamepadIcon->GetGamepadIconImage(*_leaderBoardButton, PlayerActionTypes::Reject);
  }
  // Opens after the texts and the puzzle piece are set, so the fade-in does not reveal the
  // previous loss's values.
  _common->Open(FadeSeconds);
  _common->Bus().Fire(Signals::OpenWindowSignal{});
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void FailWindow::Hide() {
  _common->Close(FadeSeconds);
  // Undoes the InputWindowsSignal{true} that Show sent.
  _common->Bus().Fire(Signals::InputWindowsSignal{false});
}

bool FailWindow::IsShowing() const { return _common && _common->IsShowing(); }

// This window stays open underneath. The list of open windows then holds two, so OnInputDown
// ignores the gamepad here until the upper one closes.
void FailWindow::OnReplayClick() { _windowManager->Show<RestartWindow::RestartWindow>({-1}); }

// Hides through the manager, which keeps the list of open windows, rather than calling Hide
// directly.
void FailWindow::OnMapClick() {
  _windowManager->Hide(*this);
  _gameManager->ChangeState(GameState::Map);
}

void FailWindow::OnLeaderBoardClick() { _windowManager->Show<LeaderBoardWindow::LeaderBoardWindow>(); }

void FailWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription lives as long as the window, so keys pressed while it is inactive arrive here
  // and are dropped.
  if (!GetGameObject().ActiveSelf()) return;
  // Only while it is the one open window: the restart window or the leaderboard over it silences it.
  const auto& opened = _windowManager->GetOpenedWindows();
  // The size is tested first, so front() is never called on an empty list. With this window and
  // the leaderboard open the size is 2 and the key is ignored.
  if (opened.size() != 1 || opened.front() != this) return;
  switch (signal.ActionType) {
    case PlayerActionTypes::Accept: {
      // The replay confirmation answers Accept too: opened while this key is still being handed
      // round, it would take it as its own and replay at once. It opens once the key has passed.
      Tween::TweenHandle call = _tweens->DelayedCall(0, [this] { OnReplayClick(); }, true);
      // The lambda holds a bare `this`; the target links the delayed call to the window's object.
      call.SetTarget(Engine::Handle<Engine::Object>(&GetGameObject()));
      break;
    }
    // Unlike Accept, these two act at once, while the key signal is still being delivered.
    case PlayerActionTypes::Square: OnMapClick(); break;
    case PlayerActionTypes::Reject: OnLeaderBoardClick(); break;
    default: break;
  }
}

}  // namespace Game::UI::Windows::FailWindow
