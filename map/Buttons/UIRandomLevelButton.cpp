/*
 * Runs the button that starts a randomly drawn level. Construct gathers the services, hooks the
 * clicks and signals, then sets caption and visibility once itself. Visibility has one rule, in
 * Initialize, which runs again when the developer flag or the level settings change. A press draws
 * a number, checks that level's pack, and then either records the level in the active save and
 * changes the game state, shows the matching window, or does nothing. The save storage carries the
 * choice to the loading, so it is written before the state changes.
 */
#include "map/Buttons/UIRandomLevelButton.h"

#include <random>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ELevelType.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "map/Buttons/LevelPackCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"

namespace Game::UI::Buttons {

namespace {
using Managers::GameManager::GameState;
using Managers::PackManager::ECheckingPackState;
using DevModeChangedSignal = Helpers::DevModeManager::Signals::DevModeChangedSignal;
}  // namespace

UIRandomLevelButton::UIRandomLevelButton() = default;
// Defined here because the unique_ptr members hold types the header only declares; deleting them
// needs the full definitions.
UIRandomLevelButton::~UIRandomLevelButton() = default;

void UIRandomLevelButton::Construct(DI::Resolver& r) {
  _signalBus = &r.Resolve<DI::SignalBus>();
  _saveManager = &r.Resolve<Managers::SaveManager::ISaveManager>();
  _gameManager = &r.Resolve<Managers::GameManager::IGameManager>();
  _gameSettings = &r.Resolve<Managers::GameManager::IGameSettingsProvider>();
  _windowManager = &r.Resolve<Windows::IWindowManager>();
  _packManager = &r.Resolve<Managers::PackManager::PackManager>();
  _localizationSystem = &r.Resolve<Localization::LocalizationSystem>();
  _packCheck = std::make_unique<LevelPackCheck>(*_packManager, r.Resolve<Managers::NetworkManager::NetworkManager>(),
                                                r.Resolve<Managers::FreeSpaceManager::FreeSpaceManager>(),
                                                *_windowManager);
  _random = r.TryResolve<Engine::IRandom>();
  if (!_random) {
    // The draws go through _random in both cases; _ownRandom only owns the fallback, so it has to
    // live as long as _random points at it.
    _ownRandom = std::make_unique<Engine::SeededRandom>(std::random_device{}());
    _random = _ownRandom.get();
  }
  _playButton = GetGameObject().Get<::UI::Button>();
  _text = ChildText(GetGameObject(), "Text");
  if (_playButton) {
    _clicks.push_back(_playButton->AddListener([this] { OnPlayButton(); }));
    // The sound is a listener of its own, so it does not depend on which way OnPlayButton returns.
    _clicks.push_back(_playButton->AddListener([this] { PlayClickSound(*_signalBus); }));
  }
  _subscriptions.push_back(_signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<DevModeChangedSignal>([this](const DevModeChangedSignal& s) { OnDevModeChanged(s.Flag); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>([this] { Initialize(); }));
  // The handlers above run only when a signal fires, so the first caption and visibility are set
  // here.
  OnLocalize();
  Initialize();
}

void UIRandomLevelButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

void UIRandomLevelButton::OnLocalize() {
  if (_text) _text->SetText(_localizationSystem->_(_localkit));
}

void UIRandomLevelButton::Initialize() {
  auto* storage = _saveManager->GetActiveStorage();
  const int current = storage ? storage->GetCurrentLevel() : 0;
  // With MaxLevel 50 a save at level 50 shows the button and one at 49 hides it. Without a storage
  // the level counts as 0, which hides it for any positive MaxLevel.
  GetGameObject().SetActive(_isDev && current >= _gameSettings->GetGameSettings().MaxLevel);
}

void UIRandomLevelButton::OnDevModeChanged(bool flag) {
  // Kept in a field because Initialize also runs on a settings update, which brings no flag.
  _isDev = flag;
  Initialize();
}

void UIRandomLevelButton::OnPlayButton() {
  auto* storage = _saveManager->GetActiveStorage();
  if (!storage) return;
  // Shifts a zero-based draw to level numbers that start at 1: with MaxLevel 50, a draw of 0 gives
  // level 1 and a draw of 49 gives level 50.
  const int level = _random->Range(0, _gameSettings->GetGameSettings().MaxLevel) + 1;
  // A draw outside the packs on the device does nothing: the player presses again.
  if (!_packCheck->IsOnDevice(level)) return;
  switch (_packManager->TryLoadLevelPack(level)) {
    case ECheckingPackState::Complete:
      // Type and number belong together, and both are stored before ChangeState so that the
      // loading finds them. The other two cases leave the save untouched.
      storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Random);
      storage->SetRandomLevel(level);
      _signalBus->Fire(Windows::Signals::EnablePlayButtonSignal{false});
      // The level loading plays the drawn level; the briefing comes with it.
      _gameManager->ChangeState(GameState::LevelLoading);
      return;
    case ECheckingPackState::None:
      _windowManager->Show<Windows::ComingSoonWindow::ComingSoonWindow>();
      return;
    case ECheckingPackState::Load:
      _packCheck->ShowPackFailure();
      return;
  }
}

}  // namespace Game::UI::Buttons
