/*
 * Shows a localized prompt without any fade, leaving the opening, closing and registration to
 * WindowCommon. Construct must run before the other calls except IsShowing, because it creates
 * that helper and finds the text they use.
 */
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/WindowCommon.h"

namespace Game::UI::Windows::PreGameplayWindow {

// Defined here, where WindowCommon is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
PreGameplayWindow::PreGameplayWindow() = default;
PreGameplayWindow::~PreGameplayWindow() = default;

void PreGameplayWindow::Construct(WindowManager& windowManager, Localization::LocalizationSystem& localization,
                                  DI::SignalBus& signalBus, Tween::TweenSystem& tweens, const Engine::ITime& time) {
  _localizationSystem = &localization;
  _common = std::make_unique<WindowCommon>(GetGameObject(), tweens, signalBus, time);
  _text = &_common->Require<::UI::Text>("Text", "Text");
  _common->Register(windowManager, *this);
  // Subscribed after _text is found, since the handler writes to it straight away. The call below
  // sets the first text, as the signal only reports later changes.
  _localizationChanged = signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  Localize();
}

void PreGameplayWindow::Show(const std::vector<std::any>&) {
  _common->Open(0);
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
}

void PreGameplayWindow::Hide() { _common->Close(0); }

// False before Construct, when there is no helper yet.
bool PreGameplayWindow::IsShowing() const { return _common && _common->IsShowing(); }

void PreGameplayWindow::Localize() { _text->SetText(_localizationSystem->_("ui.window.pregameplaymobile.text")); }

}  // namespace Game::UI::Windows::PreGameplayWindow
