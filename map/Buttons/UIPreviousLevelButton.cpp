/*
 * Replays the level before the stored current one, without changing the stored level itself.
 * OnLocalize sets the caption and also decides visibility, so language and developer mode signals
 * re-evaluate both. _hiddenByLaunch is shared between ToggleButton, which records it, and
 * OnLocalize, which obeys it, so that such a signal cannot bring the button back during a launch.
 * A click passes through a chain of checks in OnPlayButton, and only when all of them pass does it
 * set the launch type, hide the buttons and change the game state.
 */
#include "map/Buttons/UIPreviousLevelButton.h"

#include "frame/Configuration/UpdateManager.h"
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
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/UpdateWindow/UpdateWindow.h"

namespace Game::UI::Buttons {

namespace {
using Managers::GameManager::GameState;
using Windows::Signals::EnablePlayButtonSignal;

// Each "%n" of the caption is a line break.
// Built anew rather than replaced in place: GCC 12 misreads replace() here in Release builds (-Wrestrict).
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  // The result is never longer than the input, so one reservation is enough: "Level%n5" has 8
  // characters and becomes 7, with a line break before the 5.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes before the look at the next character, so a '%' at the very end, as in
    // "100%", is copied as it is.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      // Skips the 'n' as well; otherwise it would be copied after the line break.
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}
}  // namespace

UIPreviousLevelButton::UIPreviousLevelButton() = default;
// Defined here, where LevelPackCheck is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
UIPreviousLevelButton::~UIPreviousLevelButton() = default;

void UIPreviousLevelButton::Construct(DI::Resolver& r) {
  _localizationSystem = &r.Resolve<Localization::LocalizationSystem>();
  _windowManager = &r.Resolve<Windows::IWindowManager>();
  _gameManager = &r.Resolve<Managers::GameManager::IGameManager>();
  _gameSettings = &r.Resolve<Managers::GameManager::IGameSettingsProvider>();
  _networkManager = &r.Resolve<Managers::NetworkManager::NetworkManager>();
  _signalBus = &r.Resolve<DI::SignalBus>();
  _saveManager = &r.Resolve<Managers::SaveManager::ISaveManager>();
  _gameAnalyticsGroup = &r.Resolve<Analytics::IGameAnalyticsGroup>();
  // Optional, unlike the others, so OnPlayButton tests it for null before asking about an update.
  _updateManager = r.TryResolve<Configuration::UpdateManager>();
  // Built after the network and window managers are resolved, because it takes references to both.
  _packCheck = std::make_unique<LevelPackCheck>(r.Resolve<Managers::PackManager::PackManager>(), *_networkManager,
                                                r.Resolve<Managers::FreeSpaceManager::FreeSpaceManager>(),
                                                *_windowManager);
  _playButton = GetGameObject().Get<::UI::Button>();
  _levelNumber = ChildText(GetGameObject(), "Text");
  _star = GetGameObject().Find("Star");
  _starBack = GetGameObject().Find("StarBack");
  if (_playButton) {
    _clicks.push_back(_playButton->AddListener([this] { OnPlayButton(); }));
    _clicks.push_back(_playButton->AddListener([this] { PlayClickSound(*_signalBus); }));
  }
  _subscriptions.push_back(
      _signalBus->Subscribe<EnablePlayButtonSignal>([this](const EnablePlayButtonSignal& s) { ToggleButton(s.Flag); }));
  _subscriptions.push_back(_signalBus->Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>([this] { OnLocalize(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  if (auto reference = _saveManager->GetActiveStorageReference()) _profileName = reference->DisplayName;
  OnLocalize();
}

void UIPreviousLevelButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

void UIPreviousLevelButton::OnLocalize() {
  auto* storage = _saveManager->GetActiveStorage();
  // Levels count from 0 here: a current level of 1 gives 0 and the button shows, while 0 gives -1
  // and hides it. With no active storage the value is 0, so only a launch hides the button.
  const int previous = storage ? storage->GetCurrentLevel() - 1 : 0;
  if (previous < 0 || _hiddenByLaunch) {
    DeactiveButton();
    return;
  }
  ActiveButton();
  // No record has a star count that would show the badge.
  if (_star) _star->SetActive(false);
  if (_starBack) _starBack->SetActive(false);
  if (_levelNumber) {
    _levelNumber->SetText(WithLineBreaks(_localizationSystem->_("ui.mainmenu.previousbutton")));
    _levelNumber->SetAlignment(::UI::TextAlignment::MiddleCenter);
  }
}

// The flag is recorded first because OnLocalize reads it and has the last word: on a true flag
// with current level 0 the button is switched on, then hidden again since no earlier level exists.
void UIPreviousLevelButton::ToggleButton(bool flag) {
  _hiddenByLaunch = !flag;
  if (flag) ActiveButton();
  else DeactiveButton();
  OnLocalize();
}

void UIPreviousLevelButton::ActiveButton() {
  if (_playButton) _playButton->GetGameObject().SetActive(true);
}

void UIPreviousLevelButton::DeactiveButton() {
  if (_playButton) _playButton->GetGameObject().SetActive(false);
}

// The order of the checks decides which window the player sees, as each one that fails ends the
// click.
void UIPreviousLevelButton::OnPlayButton() {
  auto* storage = _saveManager->GetActiveStorage();
  if (!storage) return;
  const int current = storage->GetCurrentLevel();
  // With a MaxLevel of 40, a stored level of 41 means the player is past the last level, and the
  // click ends here.
  if (current == _gameSettings->GetGameSettings().MaxLevel + 1) {
    _windowManager->Show<Windows::ComingSoonWindow::ComingSoonWindow>();
    return;
  }
  // Offline players are not held up by a pending update; the click goes on to the checks below.
  if (_updateManager && _updateManager->IsNeedToUpdate() && _networkManager->IsNetworkAviability()) {
    _windowManager->Show<Windows::UpdateWindow::UpdateWindow>();
    return;
  }
  // Runs once per profile and is saved even if the pack check below then refuses the launch. Once
  // the flag is set, the play button no longer sends this profile to its comics.
  if (!storage->GetFirstEvent()) {
    _gameAnalyticsGroup->FirstInteraction();
    storage->SetFirstEvent();
    _saveManager->Save();
  }
  const int level = current - 1;
  // Guards current level 0, for which the button is normally hidden but this public method can
  // still be called.
  if (level < 0) return;
  // The pack asked for is the one of the level replayed.
  if (!_packCheck->EnsureOnDevice(level)) return;
  // Only the launch type marks this as a replay; the stored current level stays as it was.
  storage->SetTypeLevel(Managers::LevelSettingsManager::ELevelType::Previous);
  // This button receives its own signal too: ToggleButton sets _hiddenByLaunch, which holds until
  // the signal comes with true.
  _signalBus->Fire(EnablePlayButtonSignal{false});
  // The level loading plays the level the launch type names; the briefing comes with the level.
  _gameManager->ChangeState(GameState::LevelLoading);
}

}  // namespace Game::UI::Buttons
