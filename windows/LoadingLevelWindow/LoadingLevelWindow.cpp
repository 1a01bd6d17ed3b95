/*
 * Drives a level's loading screen through three stages. Show resets the state and fades the screen
 * in; the loading-started signal then hands over the async operation whose progress Update copies
 * to the bar each frame. StartTapToContinueAnim marks the load complete and turns the caption into
 * a pulsing prompt. From then on a tap, or gamepad input seen in Update, reaches Hide, which asks
 * for the briefing state and fades out. _isLoadingComplete is the gate: until it is set, only
 * CloseWithoutLevel can close the screen.
 */
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

#include <fmt/format.h>

#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "frame/SceneManager/Signals/LoadingLevelStartedSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::LoadingLevelWindow {

using Managers::GameManager::GameState;

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.8f;
constexpr float PulseAlpha = 0.45f;
constexpr float PulseHalfSeconds = 1.0f;

float AlphaOf(const ::UI::Text& text) { return text.GetColor().a; }
void SetAlphaOf(::UI::Text& text, float alpha) {
  Engine::Color c = text.GetColor();
  c.a = alpha;
  text.SetColor(c);
}
}  // namespace

LoadingLevelWindow::LoadingLevelWindow() = default;
// The pulse's tweens target the caption: they end with it, quietly.
LoadingLevelWindow::~LoadingLevelWindow() = default;

void LoadingLevelWindow::Construct(const Collaborators& c) {
  _localizationSystem = &c.Localization;
  _log = &c.Log;
  _gameManager = &c.GameManager;
  _gamepad = c.Gamepad;
  _tweens = &c.Tweens;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _textDescription = &_common->Require<::UI::Text>("Description", "Text");
  _textLoading = &_common->Require<::UI::Text>("Caption", "Text");
  _progressBar = &_common->Require<::UI::Image>("ProgressBar/Fill", "Image");
  _continueButton = &_common->Require<::UI::Button>("ContinueButton", "Button");
  _common->Register(c.Windows, *this);
  _localizationChanged = c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  _loadingLevelStarted = c.Bus.Subscribe<Managers::SceneManager::Signals::LoadingLevelStartedSignal>(
      [this](const Managers::SceneManager::Signals::LoadingLevelStartedSignal& s) { OnLoadingLevelStarted(s); });
  // The continue button needs no click sound: the level's arrival has its own.
  _common->Keep(_continueButton->AddListener([this] { OnClickContinue(); }));
  Localize();
}

// Pads to two digits: 1 gives "hint_01", 12 gives "hint_12", and 123 stays "hint_123".
std::string LoadingLevelWindow::HintKey(int hint) { return fmt::format("hint_{0:02}", hint); }

void LoadingLevelWindow::Show(const std::vector<std::any>& args) {
  int index = 0;
  // The pointer form of any_cast yields null on another type instead of throwing, so empty and
  // mistyped arguments both fall back to index 0.
  const int* given = args.empty() ? nullptr : std::any_cast<int>(&args.front());
  if (given) index = *given;
  else _log->Error("LoadingLevelWindow: the hint index is not an int; hint 0 is shown");
  // Keys count from 1 while the argument counts from 0: index 0 becomes 1 and is looked up as
  // "hint_01".
  _hint = index + 1;
  _progressBar->SetFillAmount(0);
  _async.reset();
  _isStarted = false;
  _isLoadingComplete = false;
  // The last load's prompt may still pulse when a new load comes before the screen faded out.
  StopPulse();
  // A pulse cut off midway can leave the caption partly transparent.
  SetAlphaOf(*_textLoading, 1);
  _common->Open(FadeInSeconds);
  // Must follow the change of _hint; it also replaces the last load's continue prompt with the
  // loading caption.
  Localize();
}

void LoadingLevelWindow::Hide() {
  if (!_isLoadingComplete) return;
  // With _async dropped while _isStarted stays true, Update no longer writes the bar, so the full
  // fill set next lasts through the fade.
  _async.reset();
  _progressBar->SetFillAmount(1);
  _common->CompleteGroupTweens();
  // In the briefing this is a repeat the game manager ignores.
  _gameManager->ChangeState(GameState::PreGameplay);
  _common->Close(FadeOutSeconds, [this] {
    StopPulse();
    _textLoading->SetColor({1, 1, 1, 1});
  });
}

bool LoadingLevelWindow::IsShowing() const { return _common && _common->IsShowing(); }

void LoadingLevelWindow::StartTapToContinueAnim() {
  _isLoadingComplete = true;
  // A repeated call must not stack a second pulse on the same caption.
  if (!_loadingTextSequence.IsActive()) {
    ::UI::Text& caption = *_textLoading;
    // One cycle takes 2 seconds: alpha goes to 0.45 in the first and back to 1 in the second.
    // Ending at 1, where Show put it, lets the endless restart run without a jump.
    Tween::Sequence pulse = _tweens->CreateSequence();
    pulse.Append(Tween::ToFloat(*_tweens, caption, &AlphaOf, &SetAlphaOf, PulseAlpha, PulseHalfSeconds));
    pulse.Append(Tween::ToFloat(*_tweens, caption, &AlphaOf, &SetAlphaOf, 1.0f, PulseHalfSeconds));
    pulse.SetLoops(-1, Tween::LoopType::Restart).SetTarget(Engine::Handle<Engine::Object>(&caption));
    _loadingTextSequence = pulse;
  }
  _textLoading->SetText(_localizationSystem->_("ui.window.pregameplaymobile.text"));
}

void LoadingLevelWindow::OnClickContinue() {
  if (_isLoadingComplete) Hide();
}

void LoadingLevelWindow::CloseWithoutLevel() {
  if (!IsShowing()) return;
  // Hide would return early here, as the load never completed, so the window is closed directly
  // with a zero fade.
  _async.reset();
  StopPulse();
  _common->Close(0);
}

void LoadingLevelWindow::Localize() {
  _textDescription->SetText(_localizationSystem->_(HintKey(_hint)));
  _textLoading->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "loading"));
}

void LoadingLevelWindow::Update() {
  if (!_common) return;
  if (!_isStarted) _progressBar->SetFillAmount(0);
  else if (_async) _progressBar->SetFillAmount(_async->IsDone() ? 1.0f : _async->Progress());
  if (!_isLoadingComplete || !_gamepad || !_gamepad->HadRecentInput()) return;
  // The booster step lies between the load and the briefing: the screen waits there too.
  const GameState state = _gameManager->GetCurrentState();
  // In other game states gamepad input is ignored, whereas a tap only needs the load to be
  // complete.
  if (state == GameState::PreGameplay || state == GameState::LevelLoading || state == GameState::BoosterApplying)
    Hide();
}

bool LoadingLevelWindow::IsPulsing() const { return _loadingTextSequence.IsActive(); }

void LoadingLevelWindow::OnLoadingLevelStarted(const Managers::SceneManager::Signals::LoadingLevelStartedSignal& s) {
  _async = s.AsyncOperation;
  _isStarted = true;
}

void LoadingLevelWindow::StopPulse() {
  if (!_tweens || !_textLoading) return;
  _loadingTextSequence.Kill();
  // An empty sequence is not active, so the next StartTapToContinueAnim builds a new pulse.
  _loadingTextSequence = {};
  _tweens->Kill(*_textLoading);
}

}  // namespace Game::UI::Windows::LoadingLevelWindow
