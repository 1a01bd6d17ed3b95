/*
 * Opens the "not enough coins" popup once its picture has been delivered, or at once without a
 * picture when there is no icon locator.
 */
#include "windows/FailPromoWindow/NoGemsPopup.h"

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Log.h"
#include "windows/FailPromoWindow/IPopupOpener.h"

namespace Game::UI::Windows::FailPromoWindow {

void ShowNoGemsPopup(IUIIconLocator* icons, const Localization::LocalizationSystem& localization, IPopupOpener* popup,
                     Engine::ILog& log, std::weak_ptr<void> alive, std::string_view window) {
  // May run long after this function returns: localization, popup and log must still exist then,
  // while the window's name is copied because a string_view could dangle.
  auto open = [&localization, popup, &log, alive = std::move(alive),
               who = std::string(window)](std::shared_ptr<const Render::Sprite> sprite) {
    if (alive.expired()) return;
    if (!popup) {
      log.WarningF("{0}: no popup to tell the player the coins fall short", who);
      return;
    }
    // Texts are looked up on delivery, so they follow the language in use at that moment.
    popup->OpenPopup({localization._("ui.popup.nogems.header"), localization._("ui.popup.nogems.text"),
                      localization._("ui.popup.nogems.ok"), Analytics::EScreenType::NoGemsPopup, std::move(sprite)});
  };
  if (icons) icons->GetIconToStringAsync("DedozNoGems", std::move(open));
  else open(nullptr);
}

}  // namespace Game::UI::Windows::FailPromoWindow
