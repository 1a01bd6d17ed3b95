/*
 * Fills the link buttons found in the template from the promotion service's game list on each
 * opening, then opens the window through WindowCommon. Construct must come first, because Show,
 * Hide and Localize use the pointers it stores without checking them. The exit button goes through
 * the window manager rather than calling Hide directly.
 */
#include "windows/PromoGamesWindow/PromoGamesWindow.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "windows/PromoGamesWindow/UiPromoGameLinkButton.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::PromoGamesWindow {

PromoGamesWindow::PromoGamesWindow() = default;
PromoGamesWindow::~PromoGamesWindow() = default;

void PromoGamesWindow::Construct(const Collaborators& c) {
  _promoServiceManager = &c.Promo;
  _windowManager = &c.Windows;
  _localizationSystem = &c.Localization;
  // The template's own canvas group: see-through, not interactable, letting rays through.
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  auto& w = *_common;
  _headerText = &w.Require<::UI::Text>("Panel/Header", "Text");
  _exitButton = &w.Require<::UI::Button>("Panel/ExitButton", "Button");
  if (auto* grid = w.FindPath("Panel/Grid")) _buttons = grid->GetAllInChildren<UiPromoGameLinkButton>(true);
  // An empty list stands for either a missing "Panel/Grid" or a grid without link buttons, so both
  // template mistakes stop construction here.
  if (_buttons.empty())
    throw Engine::SceneDataError("window template " + GetGameObject().Name() +
                                 ": no UiPromoGameLinkButton below \"Panel/Grid\"");
  for (auto* button : _buttons) button->Construct(c.Links);
  w.AddButton(*_exitButton, [this] { OnExitClick(); });
  w.Register(c.Windows, *this);
  Initialize();
}

void PromoGamesWindow::Initialize() { GetGameObject().SetActive(false); }

void PromoGamesWindow::Show(const std::vector<std::any>&) {
  if (_promoServiceManager->isReady) {
    const auto& games = _promoServiceManager->gameDefinitions;
    // The loop runs over the buttons, not the games: with 6 buttons and 4 games, buttons 0 to 3
    // are filled and 4 and 5 hidden; with 8 games the last two are not shown.
    for (size_t i = 0; i < _buttons.size(); ++i) {
      UiPromoGameLinkButton& button = *_buttons[i];
      if (i < games.size()) {
        // An earlier opening with a shorter list may have hidden this button.
        button.GetGameObject().SetActive(true);
        button.SetupTexture(games[i].loadedTexture);
        button.url = games[i].link;
      } else {
        button.GetGameObject().SetActive(false);
      }
    }
  }
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
  _common->Open(FadeSeconds);
  // This class subscribes to no language change, so the header is looked up again on each opening.
  Localize();
}

void PromoGamesWindow::Localize() {
  _headerText->SetText(_localizationSystem->_(std::string(LocalizationPrefix) + "header"));
}

void PromoGamesWindow::Hide() { _common->Close(FadeSeconds); }

// Before Construct there is no WindowCommon, and the window counts as not showing.
bool PromoGamesWindow::IsShowing() const { return _common && _common->IsShowing(); }

void PromoGamesWindow::OnExitClick() { _windowManager->Hide(*this); }

}  // namespace Game::UI::Windows::PromoGamesWindow
