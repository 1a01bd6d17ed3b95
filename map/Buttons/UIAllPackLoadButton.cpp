/*
 * Offers the download of all level packs and hides itself whenever there is nothing to offer.
 * Construct wires the signals and the click. Developer mode changes and finished packs lead to
 * UpdateState, which works out visibility anew from _isDev and the pack manager, while a language
 * change only rewrites the caption. A click goes through OnLoadButton, which checks network and
 * space before it starts the download.
 */
#include "map/Buttons/UIAllPackLoadButton.h"

#include <any>
#include <string>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"

namespace Game::UI::Buttons {

namespace {
using DevModeChangedSignal = Helpers::DevModeManager::Signals::DevModeChangedSignal;
using Managers::FreeSpaceManager::FreeSpaceManager;
}  // namespace

void UIAllPackLoadButton::Construct(DI::Resolver& r) {
  _signalBus = &r.Resolve<DI::SignalBus>();
  _packManager = &r.Resolve<Managers::PackManager::PackManager>();
  _windowManager = &r.Resolve<Windows::IWindowManager>();
  _networkManager = &r.Resolve<Managers::NetworkManager::NetworkManager>();
  _localizationSystem = &r.Resolve<Localization::LocalizationSystem>();
  _freeSpaceManager = &r.Resolve<FreeSpaceManager>();
  _loadButton = GetGameObject().Get<::UI::Button>();
  // May be null when the child is missing, so OnLocalizationChanged tests it before use.
  _text = ChildText(GetGameObject(), "Text");
  _subscriptions.push_back(
      _signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalizationChanged(); }));
  // A finished pack can be the last one needed, so visibility is worked out again.
  _subscriptions.push_back(_signalBus->Subscribe<Managers::PackManager::Signals::LoadedLevelPackSignal>([this] { UpdateState(); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<DevModeChangedSignal>([this](const DevModeChangedSignal& s) { OnDevModeChanged(s.Flag); }));
  // The all-packs button has no click of its own.
  if (_loadButton) _clicks.push_back(_loadButton->AddListener([this] { OnLoadButton(); }));
  OnLocalizationChanged();
  // _isDev starts out false, so this first call hides the button until a DevModeChangedSignal
  // brings a true flag.
  UpdateState();
}

// The handlers capture this, so they must not outlive the component; both lists are dropped here.
void UIAllPackLoadButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

void UIAllPackLoadButton::OnLocalizationChanged() {
  if (_text) _text->SetText(_localizationSystem->_(Localkit));
}

// All three conditions must hold. Hiding the object leaves the bus subscriptions in place, so a
// later signal can still bring it back.
void UIAllPackLoadButton::UpdateState() {
  GetGameObject().SetActive(_isDev && !_packManager->IsLoadedAllLevelPacks() && !_packManager->IsLoadingAllLevelPacks());
}

void UIAllPackLoadButton::OnDevModeChanged(bool flag) {
  _isDev = flag;
  UpdateState();
}

// The checks run in order and the first failure opens its window without starting a download. The
// last test keeps a click from requesting packs that are already loaded or on their way.
void UIAllPackLoadButton::OnLoadButton() {
  if (!_networkManager->IsNetworkAviability()) {
    _windowManager->Show<Windows::NetworkErrorWindow::NetworkErrorWindow>();
  } else if (!_freeSpaceManager->IsAviabilityFreeSpace()) {
    _windowManager->Show<Windows::GenericErrorWindow::GenericErrorWindow>(
        {std::any(std::string(FreeSpaceManager::SpaceErrorOkKey)), std::any(std::string(FreeSpaceManager::SpaceErrorHeaderKey))});
  } else if (!_packManager->IsLoadedAllLevelPacks() && !_packManager->IsLoadingAllLevelPacks()) {
    _packManager->LoadAllLevelPacks();
  }
  // Hidden while the packs come.
  UpdateState();
}

}  // namespace Game::UI::Buttons
