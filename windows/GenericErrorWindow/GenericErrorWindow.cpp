/*
 * Shows a message with an OK and a cancel button, taking both texts as localization keys from the
 * opener. Show validates the keys, fills the texts, keeps the optional action and opens through
 * the shared window helper; both buttons leave by way of the window manager. The action lives from
 * Show to Hide, and Hide drops it, so it cannot carry over to a later opening.
 */
#include "windows/GenericErrorWindow/GenericErrorWindow.h"

#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/WindowArguments.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::GenericErrorWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

// The constructor and destructor are defined here because the header only forward-declares
// WindowCommon, and its unique_ptr needs the complete type to delete it.
GenericErrorWindow::GenericErrorWindow() = default;
GenericErrorWindow::~GenericErrorWindow() = default;

void GenericErrorWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _errorText = &_common->Require<::UI::Text>("Panel/Message", "Text");
  _exitButton = &_common->Require<::UI::Button>("Panel/OkButton", "Button");
  _exitText = &_common->Require<::UI::Text>("Panel/OkButton/Label", "Text");
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_exitButton, [this] { OnOkButton(); });
  _common->AddButton(*_cancelButton, [this] { OnCancelButton(); });
}

void GenericErrorWindow::Initialize() { GetGameObject().SetActive(false); }

void GenericErrorWindow::Show(const std::vector<std::any>& args) {
  // Both keys are read before anything changes, so a missing one throws while the window still has
  // its earlier texts and action.
  const std::string okKey = RequireText(args, 0, "GenericErrorWindow", "the OK label's key");
  const std::string messageKey = RequireText(args, 1, "GenericErrorWindow", "the message's key");
  _exitText->SetText(_localizationSystem->_(okKey));
  _errorText->SetText(_localizationSystem->_(messageKey));
  _okCallback = OptionalAction(args, 2);
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds, [this] {
    _common->Bus().Fire(
        Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::BonusCancel});
  });
}

void GenericErrorWindow::Hide() {
  _okCallback = nullptr;
  _common->Close(FadeSeconds);
}

// The helper is null until Construct has run, and the window then counts as not showing.
bool GenericErrorWindow::IsShowing() const { return _common && _common->IsShowing(); }

// The action is copied to a local first: it may lead to Hide, which clears _okCallback, and a
// std::function must not be destroyed while it is running.
void GenericErrorWindow::OnOkButton() {
  // The action may open the next window before this one leaves the open ones.
  if (auto action = _okCallback) action();
  _windowManager->Hide(*this);
}

void GenericErrorWindow::OnCancelButton() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::GenericErrorWindow
