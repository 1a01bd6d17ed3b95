/*
 * Asks the player to confirm a cabinet purchase and carries it out. Show takes the item's id and
 * price as text, fills the widgets and opens the window, and the pair is kept for the answer. An
 * answer can come from a button or from a pad key, and both routes end in the same OnYesClick and
 * OnNoClick. On yes, CabinetManager must accept the purchase before the item is unlocked and the
 * window hidden.
 */
#include "windows/CabinetConfirmWindow/CabinetConfirmWindow.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/CabinetManager/CabinetManager.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowArguments.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::CabinetConfirmWindow {

using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.1f;
}  // namespace

CabinetConfirmWindow::CabinetConfirmWindow() = default;
CabinetConfirmWindow::~CabinetConfirmWindow() = default;

void CabinetConfirmWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _gamepadIcon = c.Glyphs;
  _cabinetManager = &c.Cabinet;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _header = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _info = &_common->Require<::UI::Text>("Panel/Info", "Text");
  _price = &_common->Require<::UI::Text>("Panel/Price", "Text");
  _noButton = &_common->Require<::UI::Button>("Panel/NoButton", "Button");
  _yesButton = &_common->Require<::UI::Button>("Panel/YesButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_noButton, [this] { OnNoClick(); });
  _common->AddButton(*_yesButton, [this] { OnYesClick(); });
  _localizationChanged =
      c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  _inputDown = c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); });
}

void CabinetConfirmWindow::Initialize() { GetGameObject().SetActive(false); }

void CabinetConfirmWindow::Show(const std::vector<std::any>& args) {
  // The id waits in a local until the price has been read as well. If either argument is missing,
  // TextForm throws and the previous item and price stay together as a pair.
  std::string item = TextForm(args, 0, "CabinetConfirmWindow", "the item's id");
  _currentPrice = TextForm(args, 1, "CabinetConfirmWindow", "the item's price");
  _currentItem = std::move(item);
  _price->SetText(_currentPrice);
  // Reads _currentItem for the header, so it must come after the assignment above.
  Localize();
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
  _common->Open(FadeInSeconds);
  // The glyph service is optional; without it the buttons are left as they are.
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_noButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_yesButton, PlayerActionTypes::Accept);
  }
  auto& bus = _common->Bus();
  // Fired only where the bus has this signal declared, so the window can also be shown in a scope
  // without it.
  if (bus.IsDeclared<Signals::OpenWindowSignal>()) bus.Fire(Signals::OpenWindowSignal{});
}

void CabinetConfirmWindow::Hide() { _common->Close(FadeOutSeconds); }

// False until Construct has made _common.
bool CabinetConfirmWindow::IsShowing() const { return _common && _common->IsShowing(); }

void CabinetConfirmWindow::Localize() {
  // Before the first Show there is no item to name, so a language change then does nothing.
  // Afterwards the header's key is the prefix plus the id: an id of "lamp" gives
  // "ui.cabinet.item.lamp".
  if (!_currentItem) return;
  _header->SetText(_localizationSystem->_(ItemPrefix + *_currentItem));
  _info->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "header"));
}

void CabinetConfirmWindow::OnYesClick() {
  if (!_currentItem) return;
  // The balance may have dropped while the window was open: then the player can only say no.
  if (!_cabinetManager->TryBuy(*_currentItem, _currentPrice)) return;
  _cabinetManager->UnlockItem(*_currentItem, _currentPrice);
  _windowManager->Hide(*this);
}

void CabinetConfirmWindow::OnNoClick() { _windowManager->Hide(*this); }

void CabinetConfirmWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The subscription is made once in Construct and not per showing, so keys that arrive while the
  // window is inactive have to be dropped here.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  if (signal.ActionType != PlayerActionTypes::Reject && signal.ActionType != PlayerActionTypes::Accept) return;
  // A pad key does not pass through the button, so the click sound is fired here. It comes before
  // the answer is handled, so a yes that the purchase refuses is still heard.
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Reject) OnNoClick();
  else OnYesClick();
}

}  // namespace Game::UI::Windows::CabinetConfirmWindow
