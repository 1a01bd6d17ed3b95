/*
 * Shows a notice about a lost connection and takes it down when the network manager reports the
 * network available. Construct finds the parts and registers the window; Initialize picks up the
 * services that may be bound later, and hides the object. Show opens the window and asks for a
 * check, and Update polls the result. Both Update and the OK button close through OnOkClick, which
 * goes to the window manager.
 */
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "windows/WindowManager/AuthoredWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::NetworkErrorWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

// Both are defined here because the unique_ptr member needs the complete WindowCommon.
NetworkErrorWindow::NetworkErrorWindow() = default;
NetworkErrorWindow::~NetworkErrorWindow() = default;

void NetworkErrorWindow::Construct(DI::Resolver& resolver) {
  auto& hud = resolver.Resolve<HudContext>();
  _scope = &resolver.Scope();
  _windowManager = &resolver.Resolve<WindowManager>();
  _common = std::make_unique<WindowCommon>(GetGameObject(), hud.Tweens, resolver.Resolve<DI::SignalBus>(),
                                           hud.Engine.Time());
  _okText = &_common->Require<::UI::Text>("Panel/OkButton/Text", "Text");
  _warningText = &_common->Require<::UI::Text>("Panel/Warning", "Text");
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _common->Register(*_windowManager, *this);
  _common->AddButton(_common->Require<::UI::Button>("Panel/OkButton", "Button"), [this] { OnOkClick(); });
  InitializeWithScope(*_scope, *this);
}

void NetworkErrorWindow::Initialize() {
  // What the canvas's scope binds after the canvas is made is there now.
  _localizationSystem = _scope->TryResolve<Localization::LocalizationSystem>();
  // May be null, and then Update never closes the window by itself.
  _networkManager = _scope->TryResolve<Managers::NetworkManager::NetworkManager>();
  auto& bus = _common->Bus();
  // Where the bus does not declare the signal, the texts are set just once, by the call below.
  if (bus.IsDeclared<Localization::Signals::LocalizationChangedSignal>())
    _localizationChanged = bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); });
  OnLocalize();
  GetGameObject().SetActive(false);
}

void NetworkErrorWindow::OnLocalize() {
  if (!_localizationSystem) return;
  const std::string prefix = LocalKitPreffyx;
  _okText->SetText(_localizationSystem->_(prefix + "ok"));
  _warningText->SetText(_localizationSystem->_(prefix + "warning"));
  _headerText->SetText(_localizationSystem->_(prefix + "header"));
}

void NetworkErrorWindow::Show(const std::vector<std::any>&) {
  // Opening again during a fade-out clears the flag, so the next Hide gets its full 0.2 seconds.
  _fadingOut = false;
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds);
  // A failed last check becomes a check now (where there is a reachability service to ask).
  _common->Bus().FireIfDeclared(Managers::NetworkManager::Signals::NetworkForceCheckSignal{});
}

void NetworkErrorWindow::Hide() {
  // Asked again while fading out (its own per-frame check still sees it showing): done at once.
  const float seconds = _fadingOut ? 0.0f : FadeSeconds;
  // Set before Close, whose callback clears it: should a zero-second close run the callback at
  // once, the flag still ends up false.
  _fadingOut = true;
  _common->Close(seconds, [this] { _fadingOut = false; });
}

// False before Construct, while _common is null, so an Update that early does nothing.
bool NetworkErrorWindow::IsShowing() const { return _common && _common->IsShowing(); }

void NetworkErrorWindow::OnOkClick() { _windowManager->Hide<NetworkErrorWindow>(); }

void NetworkErrorWindow::Update() {
  if (IsShowing() && _networkManager && _networkManager->IsNetworkAviability()) OnOkClick();
}

}  // namespace Game::UI::Windows::NetworkErrorWindow
