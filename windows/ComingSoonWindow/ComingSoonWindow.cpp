/*
 * Shows a notice with a header, a warning and an OK button that closes it. The first Construct
 * gathers the services from the scope and passes them to the second, which finds the template's
 * parts and registers the window. Initialize must follow, as it needs those parts to hide the
 * window and fill in its texts. Each Show also asks for a network check.
 */
#include "windows/ComingSoonWindow/ComingSoonWindow.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ComingSoonWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

// Defined here, where WindowCommon is a complete type, as its owning pointer needs in order to
// delete it.
ComingSoonWindow::ComingSoonWindow() = default;
ComingSoonWindow::~ComingSoonWindow() = default;

void ComingSoonWindow::Construct(DI::Resolver& resolver) {
  auto& hud = resolver.Resolve<HudContext>();
  // Localization is passed as a lazy lookup, so it need not be resolved while the window is being
  // built.
  Construct({resolver.Resolve<WindowManager>(), DI::Lazy<Localization::LocalizationSystem>(resolver),
             resolver.Resolve<DI::SignalBus>(), hud.Tweens, hud.Engine.Time()});
  // Bound only after construction, so whoever resolves the window gets one with its parts in
  // place.
  resolver.Scope().Bind<ComingSoonWindow>().FromInstance(*this);
}

void ComingSoonWindow::Construct(Collaborators c) {
  _windowManager = &c.Windows;
  _localizationSystem = std::make_unique<DI::Lazy<Localization::LocalizationSystem>>(c.Localization);
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _warningText = &_common->Require<::UI::Text>("Panel/Warning", "Text");
  _okButton = &_common->Require<::UI::Button>("Panel/OkButton", "Button");
  _okText = &_common->Require<::UI::Text>("Panel/OkButton/Label", "Text");
  // Comes after the Require calls, so a template lacking a part is not registered first.
  _common->Register(c.Windows, *this);
  _common->AddButton(*_okButton, [this] { OnOkButton(); });
}

// Subscribes before looking at the current language; if none is chosen yet, the texts wait for the
// signal.
void ComingSoonWindow::Initialize() {
  GetGameObject().SetActive(false);
  _localizationChanged = _common->Bus().Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  // A language already chosen is not announced again.
  if (!(*_localizationSystem)->CurrentLocalization().empty()) Localize();
}

void ComingSoonWindow::Localize() {
  auto& texts = **_localizationSystem;
  _okText->SetText(texts._(std::string(LocalKitPreffyx) + "ok"));
  _warningText->SetText(texts._(std::string(LocalKitPreffyx) + "warning"));
  _headerText->SetText(texts._(std::string(LocalKitPreffyx) + "header"));
}

void ComingSoonWindow::Show(const std::vector<std::any>&) {
  // Moves the window behind no sibling: the last one is drawn on top.
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds);
  _common->Bus().Fire(Managers::NetworkManager::Signals::NetworkForceCheckSignal{});
}

void ComingSoonWindow::Hide() { _common->Close(FadeSeconds); }

// False until Construct has run.
bool ComingSoonWindow::IsShowing() const { return _common && _common->IsShowing(); }

// Closes through the window manager instead of calling Hide directly, so the manager takes part in
// the closing.
void ComingSoonWindow::OnOkButton() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::ComingSoonWindow
