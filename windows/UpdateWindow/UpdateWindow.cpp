/*
 * Asks the player to update and leads to the store page. The resolver form of Construct gathers
 * the collaborators and hands them to the other one, which finds the parts and wires the buttons;
 * Initialize then hides the window and starts following the language. Each Show also fires a
 * signal for a forced network check, and both buttons end in the manager's Hide, the update one
 * after opening the link.
 */
#include "windows/UpdateWindow/UpdateWindow.h"

#include <string>

#include "frame/Configuration/StorePage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LinkOpener.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/Analytics/AnalyticsEnums.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::UpdateWindow {

namespace {
constexpr float FadeSeconds = 0.2f;
}

UpdateWindow::UpdateWindow() = default;
UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::Construct(DI::Resolver& resolver) {
  auto& hud = resolver.Resolve<HudContext>();
  // Localization goes in as a Lazy instead of being resolved here like the others; its first use
  // is in Initialize.
  Construct({resolver.Resolve<WindowManager>(), DI::Lazy<Localization::LocalizationSystem>(resolver),
             resolver.Resolve<DI::SignalBus>(), resolver.TryResolve<Analytics::IGameAnalyticsGroup>(),
             resolver.Resolve<Engine::LinkOpener>(), resolver.Resolve<Configuration::StorePage>(), hud.Tweens,
             hud.Engine.Time()});
  // Bound only after Construct has finished, so whoever resolves the window from this scope gets
  // one with its parts in place.
  resolver.Scope().Bind<UpdateWindow>().FromInstance(*this);
}

void UpdateWindow::Construct(Collaborators c) {
  _windowManager = &c.Windows;
  _localizationSystem = std::make_unique<DI::Lazy<Localization::LocalizationSystem>>(c.Localization);
  _gameAnalyticsGroup = c.Analytics;
  _links = &c.Links;
  _store = &c.Store;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _headerText = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _infoText = &_common->Require<::UI::Text>("Panel/Info", "Text");
  _updateButton = &_common->Require<::UI::Button>("Panel/UpdateButton", "Button");
  _updateButtonText = &_common->Require<::UI::Text>("Panel/UpdateButton/Label", "Text");
  _exitButton = &_common->Require<::UI::Button>("Panel/ExitButton", "Button");
  _common->Register(c.Windows, *this);
  _common->AddButton(*_updateButton, [this] { OnUpdateButton(); });
  _common->AddButton(*_exitButton, [this] { OnExitButton(); });
}

void UpdateWindow::Initialize() {
  GetGameObject().SetActive(false);
  // With no language chosen yet the texts wait for this signal; otherwise the check below fills
  // them at once.
  _localizationChanged = _common->Bus().Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); });
  // A language already chosen is not announced again.
  if (!(*_localizationSystem)->CurrentLocalization().empty()) Localize();
}

void UpdateWindow::Localize() {
  // The first star opens the unique_ptr, the second the Lazy it holds.
  auto& texts = **_localizationSystem;
  _updateButtonText->SetText(texts._(std::string(LocalKitPreffyx) + "ok"));
  _infoText->SetText(texts._(std::string(LocalKitPreffyx) + "info"));
  _headerText->SetText(texts._(std::string(LocalKitPreffyx) + "header"));
}

void UpdateWindow::Show(const std::vector<std::any>&) {
  // Goes last among its siblings, so that in sibling drawing order none of them covers it.
  GetGameObject().SetAsLastSibling();
  _common->Open(FadeSeconds);
  _common->Bus().Fire(Managers::NetworkManager::Signals::NetworkForceCheckSignal{});
  // Only the time it stays up is reported, on Hide; its visit is not.
  _common->ScreenVisit(nullptr, Analytics::EScreenType::Update);
}

void UpdateWindow::Hide() {
  // Called before Close, so the fade-out is not part of the reported time.
  _common->ScreenSpentTime(_gameAnalyticsGroup, Analytics::EScreenType::Update);
  _common->Close(FadeSeconds);
}

bool UpdateWindow::IsShowing() const { return _common && _common->IsShowing(); }

void UpdateWindow::OnUpdateButton() {
  // The link is read at the press, through the pointer kept by Construct, so it is the store
  // page's value at that moment.
  _links->Open(_store->Link);
  _windowManager->Hide(*this);
}

void UpdateWindow::OnExitButton() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::UpdateWindow
