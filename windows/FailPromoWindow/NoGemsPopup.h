#pragma once
#include <memory>
#include <string_view>

namespace Engine {
class ILog;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::UI::Windows::FailPromoWindow {

class IPopupOpener;

// The notice that the coins fall short, opened over the windows open now once its picture
// ("DedozNoGems") is there; OK only closes it. Nothing opens when `alive` has expired by then (the
// window that asked is gone). Without pictures it opens without one; without a popup, `window`
// logs that the player is not told.
void ShowNoGemsPopup(IUIIconLocator* icons, const Localization::LocalizationSystem& localization, IPopupOpener* popup,
                     Engine::ILog& log, std::weak_ptr<void> alive, std::string_view window);

}  // namespace Game::UI::Windows::FailPromoWindow
