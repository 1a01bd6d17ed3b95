#include "windows/LoadingPackWindow/LoadingPackWindow.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "services/NetworkManager/Signals/NetworkErrorSignal.h"
#include "services/PackManager/PackManager.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "windows/WindowManager/AuthoredWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::LoadingPackWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

LoadingPackWindow::LoadingPackWindow() = default;
LoadingPackWindow::~LoadingPackWindow() = default;

void LoadingPackWindow::Construct(DI::Resolver& resolver) {
  auto& hud = resolver.Resolve<HudContext>();
  _scope = &resolver.Scope();
  _windowManager = &resolver.Resolve<WindowManager>();
  _packManager = resolver.TryResolve<Managers::PackManager::PackManager>();
  _common = std::make_unique<WindowCommon>(GetGameObject(), hud.Tweens, resolver.Resolve<DI::SignalBus>(),
                                           hud.Engine.Time());
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _restoreButton = &_common->Require<::UI::Button>("Panel/RestoreButton", "Button");
  _progressBar = &_common->Require<::UI::Image>("Panel/ProgressBack/ProgressBar", "Image");
  _label = &_common->Require<::UI::Text>("Panel/Label", "Text");
  Init();
  InitializeWithScope(*_scope, *this);
}

void LoadingPackWindow::Init() {
  _common->Register(*_windowManager, *this);
  _common->AddButton(*_cancelButton, [this] { OnCancelClick(); });
  _common->AddButton(*_restoreButton, [this] { OnRestoreClick(); });
}

namespace {
template <typename S, typename F>
void SubscribeIfDeclared(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F handler) {
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::move(handler)));
}
}  // namespace

void LoadingPackWindow::Initialize() {
  // What the canvas's scope binds after the canvas is made is there now.
  _localizationSystem = _scope->TryResolve<Localization::LocalizationSystem>();
  if (!_packManager) _packManager = _scope->TryResolve<Managers::PackManager::PackManager>();
  // A set-up without content delivery declares no download failures: nothing to hear then.
  auto& bus = _common->Bus();
  SubscribeIfDeclared<Managers::NetworkManager::Signals::NetworkErrorSignal>(bus, _subscriptions, [this] { OnError(); });
  SubscribeIfDeclared<Managers::FreeSpaceManager::Signals::SpaceErrorSignal>(bus, _subscriptions, [this] { OnError(); });
  SubscribeIfDeclared<Localization::Signals::LocalizationChangedSignal>(bus, _subscriptions, [this] { Localize(); });
  SubscribeIfDeclared<Managers::PackManager::Signals::LoadedLevelPackSignal>(bus, _subscriptions,
                                                                             [this] { _packMayHaveArrived = true; });
  Localize();
  GetGameObject().SetActive(false);
}

void LoadingPackWindow::Localize() {
  if (_localizationSystem) _label->SetText(_localizationSystem->_(std::string(LocalKitPreffyx) + "header"));
}

void LoadingPackWindow::Show(const std::vector<std::any>&) {
  _fadingOut = false;
  _packMayHaveArrived = true;
  _common->Open(FadeSeconds);
  _restoreButton->SetInteractable(true);
  // The bar is there only for a download already under way when the window opens.
  _progressBar->SetEnabled(_packManager && _packManager->IsLoadingLevelPack());
}

void LoadingPackWindow::Hide() {
  // Asked again while fading out (its own per-frame step still sees it showing): done at once.
  const float seconds = _fadingOut ? 0.0f : FadeSeconds;
  _fadingOut = true;
  _common->Close(seconds, [this] { _fadingOut = false; });
}

bool LoadingPackWindow::IsShowing() const { return _common && _common->IsShowing(); }

void LoadingPackWindow::Update() {
  if (IsShowing()) Step();
}

void LoadingPackWindow::Step() {
  if (!_packManager) return;
  // Whether the current level's pack is here changes only when a pack has loaded: asked after
  // Show and after each arrival, not in every frame of a download.
  if (_packMayHaveArrived) {
    _packMayHaveArrived = false;
    if (_packManager->IsLoadedCurrentLevelPack()) {
      OnCancelClick();
      return;
    }
  }
  _progressBar->SetFillAmount(_packManager->GetDownloadProgress());
}

void LoadingPackWindow::OnError() {
  if (IsShowing()) _windowManager->Hide(*this);
}

// Neither stops the download: it goes on behind, and the player starts the level again once it is in.
void LoadingPackWindow::OnCancelClick() { _windowManager->Hide(*this); }
void LoadingPackWindow::OnRestoreClick() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::LoadingPackWindow
