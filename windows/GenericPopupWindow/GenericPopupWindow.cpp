/*
 * Shows a notice whose texts and picture are already prepared by the opener, and reports its visit
 * and its time on screen to analytics. Show copies the whole record into the window, and
 * everything later reads that copy: the OK action, and the screen type under which Hide reports
 * the time. Both buttons leave by way of the window manager.
 */
#include "windows/GenericPopupWindow/GenericPopupWindow.h"

#include <stdexcept>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::GenericPopupWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

// Defined here, where WindowCommon is a complete type, as the unique_ptr to it requires.
GenericPopupWindow::GenericPopupWindow() = default;
GenericPopupWindow::~GenericPopupWindow() = default;

void GenericPopupWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameAnalytics = c.Analytics;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _errorText = &_common->Require<::UI::Text>("Panel/Message", "Text");
  _image = &_common->Require<::UI::Image>("Panel/Image", "Image");
  _exitButton = &_common->Require<::UI::Button>("Panel/OkButton", "Button");
  _exitText = &_common->Require<::UI::Text>("Panel/OkButton/Label", "Text");
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_exitButton, [this] { OnOkButton(); });
  _common->AddButton(*_cancelButton, [this] { OnCancelButton(); });
}

void GenericPopupWindow::Initialize() { GetGameObject().SetActive(false); }

void GenericPopupWindow::Show(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for an argument of another type, so a wrong argument
  // and a missing one end in the same exception, before the window is touched.
  const auto* params = args.empty() ? nullptr : std::any_cast<GenericPopupWindowParams>(&args[0]);
  if (!params)
    throw std::invalid_argument("GenericPopupWindow is shown without its GenericPopupWindowParams (argument 0)");
  // The record is copied because the argument list belongs to the caller, while the action and the
  // screen type are needed long after Show returns.
  _currentParams = *params;
  _headerText->SetText(_currentParams.HeaderText);
  _errorText->SetText(_currentParams.MessageText);
  _exitText->SetText(_currentParams.OkText);
  _image->SetSprite(_currentParams.Sprite);
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds, [this] {
    _common->Bus().Fire(
        Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::BonusCancel});
  });
  _common->ScreenVisit(_gameAnalytics, _currentParams.ScreenType);
}

// The time is reported under the same screen type as the visit, which works because the record is
// left in place on closing.
void GenericPopupWindow::Hide() {
  _common->ScreenSpentTime(_gameAnalytics, _currentParams.ScreenType);
  _common->Close(FadeSeconds);
}

bool GenericPopupWindow::IsShowing() const { return _common && _common->IsShowing(); }

// The local copy keeps the action alive even if it shows this window again and so overwrites the
// record.
void GenericPopupWindow::OnOkButton() {
  // The record stays until the next Show, so its action is safe to run from here.
  if (auto action = _currentParams.OkCallback) action();
  _windowManager->Hide(*this);
}

void GenericPopupWindow::OnCancelButton() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::GenericPopupWindow
