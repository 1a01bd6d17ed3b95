/*
 * Shows a chest on the map that can be opened at set counts of completed levels. UpdateState is
 * the centre: from the completed count, the step and the saved list of opened counts it decides
 * whether the chest is hidden, ready to open or naming the next target. It runs on Initialize, on
 * a return to the menu, on each level selection and after an opening. The other methods show the
 * popup or the chest window, or move the chest to another parent and back.
 */
#include "map/LevelChest/UILevelChest.h"

#include <algorithm>
#include <climits>
#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/StarChest/UIStarChest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/ChestManager/ChestManager.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"

namespace Game::UI::LevelChest {

using Managers::AudioManager::EUIAudioClip;
using Managers::AudioManager::Signals::UIAudioPlaySignal;
using Managers::GameManager::GameState;

namespace {
constexpr const char* OpenedListKey = "levels_open_chest";
}

void UILevelChest::Construct(DI::Resolver& resolver) {
  DI::Container* scope = &resolver.Scope();
  Construct(Collaborators{
      resolver.Resolve<Managers::ChestManager::ChestManager>(), resolver.Resolve<DI::SignalBus>(),
      resolver.Resolve<Windows::IWindowManager>(), resolver.Resolve<Localization::LocalizationSystem>(),
      resolver.Resolve<Managers::SaveManager::ISaveManager>(),
      resolver.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
      resolver.TryResolve<IUIIconLocator>(),
      [scope]() -> Engine::GameObject* {
        auto* chest = scope->TryResolve<StarChest::UIStarChest>();
        return chest ? &chest->GetGameObject() : nullptr;
      },
      resolver.Resolve<Engine::Engine>().Log()});
}

// Keeps pointers to the collaborators, so they must outlive the chest. The parts have to be found
// before the listeners are added to their buttons.
void UILevelChest::Construct(const Collaborators& c) {
  _chestManager = &c.ChestManager;
  _signalBus = &c.SignalBus;
  _windowManager = &c.WindowManager;
  _localizationSystem = &c.LocalizationSystem;
  _saveManager = &c.SaveManager;
  _levelCompletedManager = &c.LevelCompletedManager;
  _iconLocator = c.IconLocator;
  _starChest = c.StarChest;
  _log = &c.Log;
  const auto reference = _saveManager->GetActiveStorageReference();
  _profileName = reference ? reference->DisplayName : std::string();
  _parts = StarChest::ChestParts::Find(GetGameObject(), false);
  // Dropping old subscriptions first keeps a second Construct from handling each signal twice.
  _subscriptions.clear();
  _subscriptions.push_back(c.SignalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        // Changes of game state before Initialize are ignored, as Initialize does the first update
        // itself.
        if (_initialized && s.NewGameState == GameState::Menu) UpdateState();
      }));
  _subscriptions.push_back(c.SignalBus.Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal>(
      [this] { UpdateState(); }));
  _popupClick = _parts.PopupButton->AddListener([this] { OnPopupClick(); });
  _openClick = _parts.OpenButton->AddListener([this] { OnOpenClick(); });
  _openSound = _parts.OpenButton->AddListener(
      [this] { _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick}); });
}

void UILevelChest::Initialize() {
  UpdateState();
  _initialized = true;
}

// The next multiple of the step above the count: with step 5, a count of 7 gives 7 + 5 - 2 = 10,
// and a count of 10 gives 15. A step of 0 or less would break the remainder, so the target is then
// simply the next level.
int32_t UILevelChest::Target(int32_t count, int32_t step) {
  if (step <= 0) return count + 1;
  return count + step - count % step;
}

std::vector<int32_t> UILevelChest::OpenedList() const {
  Managers::SaveManager::ISaveStorage* storage = _saveManager->GetActiveStorage();
  if (!storage || !storage->Has(OpenedListKey)) return {};
  // A list that holds something else than whole numbers reads as no chest opened yet; it is
  // written anew at the next opening, and nothing else of the profile is touched.
  const std::vector<int32_t> damaged{INT32_MIN, INT32_MIN};
  std::vector<int32_t> list = storage->Get<std::vector<int32_t>>(OpenedListKey, damaged);
  if (list == damaged) {
    _log->WarningF("The stored opened level chests \"{}\" of profile \"{}\" are damaged: read as none", OpenedListKey,
                   _profileName);
    return {};
  }
  return list;
}

void UILevelChest::UpdateState() {
  // The menu makes the first profile after the chest is built: the chest follows the active one.
  const auto reference = _saveManager->GetActiveStorageReference();
  if (reference) _profileName = reference->DisplayName;
  const int32_t count = _levelCompletedManager->GetLevelCompletedCount(_profileName);
  // Before the first completed level the chest is hidden altogether; any later update with a count
  // above 0 shows it again.
  if (count == 0) {
    GetGameObject().SetActive(false);
    return;
  }
  const int32_t step = _chestManager->GetLevelCompleteCount();
  int32_t target = Target(count, step);
  const std::vector<int32_t> opened = OpenedList();
  // Openings are remembered by the completed count at which they happened, so the search is for
  // the count, not the target.
  const bool wasOpened = std::find(opened.begin(), opened.end(), count) != opened.end();
  GetGameObject().SetActive(true);
  // With step 5 and 4 levels completed the target is 5, so the chest is ready at 4, 9, 14 and so
  // on, unless that count is in the opened list.
  if (target - 1 == count && !wasOpened) {
    _parts.Count->SetText(_localizationSystem->_("ui.window.chest.get"));
    _parts.ShowOpen(true);
    _signalBus->Fire(UIAudioPlaySignal{EUIAudioClip::ChestAviable});
    MoveToTop();
    return;
  }
  // Once opened at 4, the target of 5 is used up, so the caption names 5 + 5 = 10.
  if (wasOpened) target += step;
  _parts.Count->SetText(_localizationSystem->_("ui.window.chest.needlevel", {std::to_string(target)}));
  _parts.ShowOpen(false);
}

void UILevelChest::MoveToTop() {
  // The lookup is an optional collaborator; without it the chest keeps its place.
  if (!_starChest) return;
  StarChest::MoveAbove(GetGameObject(), _starChest());
}

// The profile name is refreshed first, as the active profile may have changed since the last
// update.
void UILevelChest::OnPopupClick() {
  if (const auto reference = _saveManager->GetActiveStorageReference()) _profileName = reference->DisplayName;
  const int32_t target =
      Target(_levelCompletedManager->GetLevelCompletedCount(_profileName), _chestManager->GetLevelCompleteCount());
  // The target is captured by value, so a popup that waits for its picture still names the number
  // worked out at the click.
  auto show = [this, target](std::shared_ptr<const Render::Sprite> sprite) {
    Windows::GenericPopupWindowParams params;
    params.HeaderText = _localizationSystem->_("ui.popup.level_chest.header");
    params.MessageText = _localizationSystem->_("ui.popup.level_chest.text", {std::to_string(target)});
    params.OkText = _localizationSystem->_("ui.button.ok");
    params.ScreenType = Analytics::EScreenType::ChestLevelPopup;
    params.Sprite = std::move(sprite);
    _windowManager->Show<Windows::GenericPopupWindow::GenericPopupWindow>({params});
  };
  // With a locator the popup opens only when the picture is delivered; without one it opens at
  // once with no picture.
  if (_iconLocator) return _iconLocator->GetIconToStringAsync("PopupLevelChest", show);
  show(nullptr);
}

void UILevelChest::OnOpenClick() {
  _windowManager->Show<Windows::ChestLevelWindow::ChestLevelWindow>();
  _parts.OpenButton->GetGameObject().SetActive(false);
  // The count is recorded before UpdateState, which then should find it in the opened list and
  // show the next target instead of offering the chest again.
  if (Managers::SaveManager::ISaveStorage* storage = _saveManager->GetActiveStorage())
    storage->SetLevelOpenChest(_levelCompletedManager->GetLevelCompletedCount(_profileName));
  UpdateState();
}

void UILevelChest::SetParent(Engine::GameObject& parent) {
  // A chest already under this parent is left alone, so the lift is not applied twice for the same
  // place.
  if (GetGameObject().Parent() == &parent) return;
  _lift.Lift(GetGameObject(), parent);
}

// The counterpart of SetParent: the lift puts the chest back, then the state is refreshed for
// whatever changed meanwhile.
void UILevelChest::ResetObject() {
  _lift.Return(GetGameObject());
  UpdateState();
}

::UI::RectTransform* UILevelChest::GetRectTransform() { return GetGameObject().Get<::UI::RectTransform>(); }

void UILevelChest::OnDestroyed() {
  // The signal handlers and the three button listeners capture `this`, so all of them are released
  // here.
  _subscriptions.clear();
  _popupClick = {};
  _openClick = {};
  _openSound = {};
}

}  // namespace Game::UI::LevelChest
