/*
 * Runs the victory screen from the moment it is filled in until the player picks where to go next.
 * Construct looks up the template's parts and wires the buttons and signals, so it has to come
 * before any other use. Show stores the level's result in _winWindowParams, resets what an earlier
 * opening left behind, writes the texts and starts the star, fade and character animations. The
 * click handlers read the stored result, and key presses end in those same handlers. The result's
 * CurrentLevel is one past the level the puzzle and replay code treats as won.
 */
#include "windows/WinWindow/WinWindow.h"

#include <stdexcept>
#include <string>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Punch.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kernel/Helpers/SaturatingCount.h"
#include "platform/ui/RectTransform.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WinWindow/ResultTexts.h"
#include "windows/WinWindow/WinGoalSlot.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::WinWindow {

using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

namespace {

// The punch every star and the piece get as they appear.
Tween::PunchSettings ArrivalPunch() {
  Tween::PunchSettings punch;
  punch.DurationSeconds = 1;
  punch.Strength = {1, 1, 1};
  punch.Vibrato = 3;
  punch.Elasticity = 1;
  return punch;
}

}  // namespace

// Both are defined here because _common is a unique_ptr to WindowCommon, which the header only
// declares; creating or destroying it needs the full type.
WinWindow::WinWindow() = default;
WinWindow::~WinWindow() = default;

// Keeps plain pointers to the collaborators, so they have to outlive the window. _common is made
// first because the lookups, the registration and the button wiring below go through it. Only
// Gamepad may be null.
void WinWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _gameSettings = &c.GameSettings;
  _saveManager = &c.SaveManager;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Gamepad;
  _tweens = &c.Tweens;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  // The index in the name is the index in _star, and StarsFor returns these same indices, so
  // renaming or reordering the template's stars changes which ones light.
  for (int i = 0; i < 3; ++i) {
    const std::string path = "Panel/Stars/Star" + std::to_string(i);
    _star[i] = &_common->Require<::UI::RectTransform>(path, "RectTransform").GetGameObject();
  }
  _puzzleGroup = &_common->Require<::UI::RectTransform>("Panel/Puzzle", "RectTransform").GetGameObject();
  _puzzle = &_common->Require<::UI::Image>("Panel/Puzzle/Piece", "Image").GetGameObject();
  _texts = ResultTextFields::Find(*_common);
  _playButton = &_common->Require<::UI::Button>("Panel/PlayButton", "Button");
  _replayButton = &_common->Require<::UI::Button>("Panel/ReplayButton", "Button");
  _liderBoardButton = &_common->Require<::UI::Button>("Panel/LeaderBoardButton", "Button");
  _skeletonGraphic = &_common->Require<::UI::Image>("Character", "Image");
  _goals = GetGameObject().GetAllInChildren<WinGoalSlot>(true);
  _common->Register(c.Windows, *this);
  _common->AddButton(*_playButton, [this] { OnPlayClick(); });
  _common->AddButton(*_liderBoardButton, [this] { OnLeaderClick(); });
  _common->AddButton(*_replayButton, [this] { OnReplayClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
}

// The window starts hidden; Show brings it up through _common->Open.
void WinWindow::Initialize() { GetGameObject().SetActive(false); }

Engine::GameObject& WinWindow::Character() const { return _skeletonGraphic->GetGameObject(); }

// The order of the list is the order of appearance, since Show appends the punches one by one. A
// value outside the three cases gives an empty list, and Show then makes no sequence.
std::vector<int> WinWindow::StarsFor(EStar star) {
  switch (star) {
    case EStar::ThreeStars: return {0, 1, 2};
    case EStar::TwoStars: return {0, 1};
    // One star lights the last image, the one the screen's layout puts in the middle.
    case EStar::OneStar: return {2};
  }
  return {};
}

// Appends two steps: a callback that reveals the object, then its one-second punch. Calls on the
// same sequence therefore queue up: for three stars the reveals fall at 0, 1 and 2 seconds.
void WinWindow::Punch(Engine::GameObject& target, const Tween::Sequence& sequence) {
  Engine::GameObject* object = &target;
  // This runs when the sequence reaches it, after Punch has returned, so it holds its own copy of
  // the pointer. The scale is put back to 1 in case an earlier punch stopped halfway.
  sequence.AppendCallback([object] {
    object->SetActive(true);
    object->SetLocalScale({1, 1, 1});
  });
  sequence.Append(Tween::PunchScale(*_tweens, target, ArrivalPunch()));
}

// Both ends of the bonus range count, and YurnBonusLevel is one more level on its own. With a
// range of 61 to 65, a CurrentLevel of 66 asks about level 65 and hides the group.
bool WinWindow::IsPuzzleHidden(int wonLevel) const {
  const auto& s = _gameSettings->GetGameSettings();
  return (s.FirstBonusLevel <= wonLevel && wonLevel <= s.LastBonusLevel) || wonLevel == s.YurnBonusLevel;
}

// The pointer form of any_cast gives null for a wrong type instead of throwing, so a missing
// argument and one of another type are refused by the same check.
void WinWindow::Show(const std::vector<std::any>& args) {
  const auto* params = args.empty() ? nullptr : std::any_cast<WinWindowParams>(&args.front());
  // Refused before anything changes, so the manager neither lists the window nor pauses.
  if (!params) throw std::invalid_argument("WinWindow: shown without its WinWindowParams");
  _winWindowParams = *params;
  ++_showCount;
  const WinWindowParams& p = *_winWindowParams;

  // A second opening would otherwise still show the last result's stars and piece. Those due this
  // time are switched on again by their own punches.
  for (auto* star : _star) star->SetActive(false);
  _puzzle->SetActive(false);

  auto& loc = *_localizationSystem;
  // Score shows the sum and the two lines after it show its parts: a LevelScore of 120 with
  // Resources of 30 reads 150, 120 and 30. TimeLeft carries the points in LevelScore, while the
  // duration goes into CurrentTime.
  _texts.Score->SetText(std::to_string(Helpers::SaturatingAdd(p.LevelScore, p.Resources)));
  _texts.TimeLeft->SetText(std::to_string(p.LevelScore));
  _texts.Resources->SetText(std::to_string(p.Resources));
  _texts.CurrentTime->SetText(loc._("ui.window.final.current_time", {FormatTime(p.CompliteTime)}));
  _texts.WriteCaptions(loc, "ui.window.final.win");

  // The stars one second apart; the piece beside them. Both run out by themselves.
  const std::vector<int> stars = StarsFor(p.Star);
  if (!stars.empty()) {
    Tween::Sequence sequence = _tweens->CreateSequence();
    for (int index : stars) Punch(*_star[index], sequence);
  }
  // The piece gets a sequence of its own, so it starts along with the first star instead of
  // waiting for the last.
  if (p.Puzzle) Punch(*_puzzle, _tweens->CreateSequence());

  // This hides the whole group, including a piece whose punch is already queued: the callback
  // activates only the piece, not its parent.
  _puzzleGroup->SetActive(!IsPuzzleHidden(p.CurrentLevel - 1));

  _common->Open(0);  // activates and makes it interactable; the slow fade follows
  // The alpha has to start at 0 for the two-second fade below, and IsShowing stays false until
  // that fade has passed 0.9.
  _common->Group().SetAlpha(0);
  Character().SetActive(false);

  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_playButton, PlayerActionTypes::Accept);
    _gamepadIcon->GetGamepadIconImage(*_replayButton, PlayerActionTypes::Square);
    _gamepadIcon->GetGamepadIconImage(*_liderBoardButton, PlayerActionTypes::Reject);
  }

  _common->CompleteTweens();
  Tween::ToFloat(*_tweens, _common->Group(), &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f,
                 FadeInSeconds);

  // The character comes after half a second of real time, whatever the game's time scale.
  _characterCall.Kill();
  ::UI::Image* character = _skeletonGraphic;
  Tween::TweenSystem* tweens = _tweens;
  _characterCall = _tweens->DelayedCall(
      CharacterDelaySeconds,
      [character, tweens] {
        character->GetGameObject().SetActive(true);
        // Only the alpha changes, so the image keeps its own tint through the fade from clear to
        // opaque.
        Engine::Color clear = character->GetColor();
        clear.a = 0;
        character->SetColor(clear);
        Engine::Color opaque = clear;
        opaque.a = 1;
        Tween::ToColor(*tweens, *character, &::UI::Image::GetColor, &::UI::Image::SetColor, opaque,
                       CharacterFadeSeconds);
      },
      true);
  _characterCall.SetTarget(Engine::Handle<Engine::Object>(&GetGameObject()));

  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void WinWindow::Hide() { _common->Close(FadeOutSeconds); }

// False as well before Construct, when there is no _common to ask.
bool WinWindow::IsShowing() const {
  return _common && _common->IsShowing() && _common->Group().Alpha() > 0.9f;
}

// Picks the next game state from CurrentLevel, with the special levels tested first. Before the
// first Show there is no result and the click does nothing.
void WinWindow::OnPlayClick() {
  if (!_winWindowParams) return;
  auto* storage = _saveManager->GetActiveStorage();
  const int c = _winWindowParams->CurrentLevel;
  const auto& settings = _gameSettings->GetGameSettings();
  const int L = settings.ChapterLength, F = settings.FirstBonusLevel, B = settings.LastBonusLevel,
            M = settings.MaxLevel;
  // The first bonus level and the one just past the last level lead to the comics. That return
  // means the range tests further down no longer meet these two values.
  if (c == F || c == M + 1) {
    _windowManager->Hide(*this);
    if (storage) storage->SetCurrentComics(c > B ? 6 : 4);
    _gameManager->ChangeState(GameState::Comics);
    return;
  }
  // Without an active storage the chapter counts as 0, and neither the comics number nor the level
  // type is saved.
  const int chapter = storage ? storage->GetCurrentChapter() : 0;
  GameState next = GameState::LevelLoading;
  // CurrentLevel has reached the end of the stored chapter: with a ChapterLength of 15 and chapter
  // 1 stored, that is level 30. From FirstBonusLevel on, the next test decides instead.
  if (c == (chapter + 1) * L && c < F) next = GameState::Map;
  else if (F <= c && c <= B + 1) next = GameState::Map;
  else if (c > M) next = GameState::Map;
  // The next level is the stored current one, whichever level was just won (a replay of the
  // previous level or a random one).
  if (next == GameState::LevelLoading && storage) storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  _gameManager->ChangeState(next);
  _windowManager->Hide(*this);
}

// Steps back by one to the won level: a CurrentLevel of 8 offers level 7 again.
void WinWindow::OnReplayClick() {
  if (!_winWindowParams) return;
  _windowManager->Show<RestartWindow::RestartWindow>({_winWindowParams->CurrentLevel - 1});
}

void WinWindow::OnLeaderClick() {
  if (!_winWindowParams) return;
  _windowManager->Show<LeaderBoardWindow::LeaderBoardWindow>(
      {LeaderBoardWindow::LeaderBoardWindowParams{_winWindowParams->CurrentLevel}});
}

void WinWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription from Construct lasts while the screen is hidden, so an inactive window has to
  // drop the key itself.
  if (!GetGameObject().ActiveSelf()) return;
  // Only while it is the one open window: the rate prompt or the leaderboard over it silences it,
  // and so does its own fade-out behind the next screen.
  const auto& opened = _windowManager->GetOpenedWindows();
  // The size is tested first because front() on an empty list is undefined.
  if (opened.size() != 1 || opened.front() != this) return;
  // These pairs match the glyphs Show puts on the buttons; change both together.
  switch (signal.ActionType) {
    case PlayerActionTypes::Accept: OnPlayClick(); break;
    case PlayerActionTypes::Square: OnReplayClick(); break;
    case PlayerActionTypes::Reject: OnLeaderClick(); break;
    default: break;
  }
}

}  // namespace Game::UI::Windows::WinWindow
