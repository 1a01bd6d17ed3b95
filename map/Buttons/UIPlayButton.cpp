/*
 * Starts the stored current level from the map, or sends a profile to its comics first. A click
 * runs StartLevel, which reads the active storage, picks the comics or the level, and moves the
 * game on through the game manager. Visibility travels over the signal bus: StartLevel fires
 * EnablePlayButtonSignal, and this button's own subscription hides it through ToggleButton, as it
 * does for other senders. Construct must run first, since the methods use the pointers it fills.
 */
#include "map/Buttons/UIPlayButton.h"

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "map/Buttons/LevelPackCheck.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

namespace {
using Managers::GameManager::GameState;
using Windows::Signals::EnablePlayButtonSignal;
}  // namespace

void UIPlayButton::Construct(DI::Resolver& r) {
  _localizationSystem = &r.Resolve<Localization::LocalizationSystem>();
  _signalBus = &r.Resolve<DI::SignalBus>();
  _saveManager = &r.Resolve<Managers::SaveManager::ISaveManager>();
  _packManager = &r.Resolve<Managers::PackManager::PackManager>();
  _gameAnalyticsGroup = &r.Resolve<Analytics::IGameAnalyticsGroup>();
  _gameManager = &r.Resolve<Managers::GameManager::IGameManager>();
  _playButton = GetGameObject().Get<::UI::Button>();
  _levelText = ChildText(GetGameObject(), "Text");
  if (_playButton) {
    _clicks.push_back(_playButton->AddListener([this] { OnPlayButton(); }));
    // The gamepad icon is optional: where none is registered, the button works without it.
    if (auto* gamepadIcon = r.TryResolve<GamepadIcon>())
      gamepadIcon->GetGamepadIconImage(*_playButton, Managers::GamepadInputManager::PlayerActionTypes::Accept);
    // Added after the launch listener; it is separate from StartLevel, so a refused launch does
    // not suppress the click sound.
    _clicks.push_back(_playButton->AddListener([this] { PlayClickSound(*_signalBus); }));
  }
  _subscriptions.push_back(
      _signalBus->Subscribe<EnablePlayButtonSignal>([this](const EnablePlayButtonSignal& s) { ToggleButton(s.Flag); }));
  _subscriptions.push_back(_signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>([this] { OnLocalize(); }));
  OnLocalize();
}

// Both lists hold handlers that capture this, so they are emptied before the component goes away.
void UIPlayButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

void UIPlayButton::OnLocalize() {
  if (_levelText) _levelText->SetText(_localizationSystem->_("ui.mainmenu.map_play_button"));
}

void UIPlayButton::StartLevel() {
  auto* storage = _saveManager->GetActiveStorage();
  // Without an active profile there is no level to start, so the click does nothing more.
  if (!storage) return;
  // A further profile on this device watches its comics (the introduction) before its first level.
  if (_saveManager->GetCommonStorage().GetFirstEvent() && !storage->GetFirstEvent() &&
      storage->GetCurrentComics() != -1) {
    // If the common storage has its first event, this profile does not and its comics value is 0,
    // the comics run; with -1 the click goes on to the level instead. The flag set here makes the
    // next click skip this branch, and it is set before Save so that the save can include it.
    _gameAnalyticsGroup->FirstInteraction();
    storage->SetFirstEvent();
    _gameManager->ChangeState(GameState::Comics);
    _saveManager->Save();
    return;
  }
  // The play button refuses silently: the stands tell the player about packs.
  if (!_packManager->ContainsScene(LevelPackCheck::SceneName(storage->GetCurrentLevel()))) return;
  // Set on every launch, because the previous-level button writes Previous into the same storage.
  // It must precede the state change, as level loading goes by this type.
  storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Current);
  // Fired only after the pack check has passed, so a refused launch leaves the buttons visible.
  _signalBus->Fire(EnablePlayButtonSignal{false});
  _gameManager->ChangeState(GameState::LevelLoading);
}

void UIPlayButton::ToggleButton(bool flag) {
  if (flag) ActiveButton();
  else DeactiveButton();
}

// The caption is switched along with the button because DeactiveButton turns both off; showing
// only the button would leave the caption's own flag off.
void UIPlayButton::ActiveButton() {
  if (_playButton) _playButton->GetGameObject().SetActive(true);
  if (_levelText) _levelText->GetGameObject().SetActive(true);
}

void UIPlayButton::DeactiveButton() {
  if (_playButton) _playButton->GetGameObject().SetActive(false);
  if (_levelText) _levelText->GetGameObject().SetActive(false);
}

}  // namespace Game::UI::Buttons
