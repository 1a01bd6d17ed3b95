/*
 * Announces one booster per Show: the argument picks it, its name is turned into an icon request
 * and two shop texts, and then the window fades in. Construct finds the parts and fills the fixed
 * texts, and must run before the window is shown; Localize refreshes just those fixed texts. The
 * get button asks the window manager to hide the window and grants nothing itself.
 */
#include "windows/UnlockBoosterWindow/UnlockBoosterWindow.h"

#include <stdexcept>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/BoosterManager/BoosterPlayerSettings.h"
#include "kernel/BoosterManager/BoosterType.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/BuyBonusWindow/ShopProductPanel.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::UnlockBoosterWindow {

using Managers::BoosterManager::BoosterType;

// The booster's name and description are the booster shop's.
constexpr const char* ShopPrefix = "ui.window.buybooster.";

// Defined where WindowCommon is complete, as the header's unique_ptr to it needs.
UnlockBoosterWindow::UnlockBoosterWindow() = default;
UnlockBoosterWindow::~UnlockBoosterWindow() = default;

void UnlockBoosterWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _icons = c.Icons;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _header = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _boosterImage = &_common->Require<::UI::Image>("Panel/Icon", "Image");
  _label = &_common->Require<::UI::Text>("Panel/Label", "Text");
  _description = &_common->Require<::UI::Text>("Panel/Description", "Text");
  _getButton = &_common->Require<::UI::Button>("Panel/GetButton", "Button");
  _getText = &_common->Require<::UI::Text>("Panel/GetButton/Label", "Text");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_getButton, [this] { OnGetClick(); });
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  // Comes after the lookups, because Localize writes through _header and _getText.
  Localize();
}

void UnlockBoosterWindow::Initialize() { GetGameObject().SetActive(false); }

void UnlockBoosterWindow::Localize() {
  _header->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "header"));
  _getText->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "get"));
}

void UnlockBoosterWindow::Show(const std::vector<std::any>& args) {
  // Checked first, so a missing argument throws while the picture, the texts and the visibility
  // are still untouched. The name it yields drives the three steps below.
  const std::string name =
      Managers::BoosterManager::ToString(RequireProductType<BoosterType>(args, "UnlockBoosterWindow", "booster"));
  // The _alive token, held by the window for its whole life, goes with the request.
  RequestProductIcon(_icons, name, *_boosterImage, _alive);
  _label->SetText(_localizationSystem->_(ProductKey(ShopPrefix, "label.", name)));
  _description->SetText(_localizationSystem->_(ProductKey(ShopPrefix, "description.", name)));
  _common->Open(FadeSeconds);
}

void UnlockBoosterWindow::Hide() { _common->Close(FadeSeconds); }

// False before Construct, when _common is still null.
bool UnlockBoosterWindow::IsShowing() const { return _common && _common->IsShowing(); }

void UnlockBoosterWindow::OnGetClick() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::UnlockBoosterWindow
