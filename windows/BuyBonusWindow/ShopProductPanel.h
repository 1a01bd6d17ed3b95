#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::UI::Windows {

class WindowCommon;

// The key of a product's name or description: the prefix, the part ("label.", "description.") and
// the product type's name, all in lower case ("ui.window.buybooster.label.startpack").
std::string ProductKey(std::string_view prefix, std::string_view part, std::string_view typeName);
// Asks for the product's picture, "<type name>Market"; it goes to `icon` when it comes while
// `alive` lasts. Without the picture (or any pictures) the icon stays as it is: its template's
// (whose atlas may come later, with its bundle).
void RequestProductIcon(IUIIconLocator* icons, std::string_view typeName, ::UI::Image& icon, std::weak_ptr<void> alive);

// What the two shop windows show of their product, from their templates: "Panel/Header",
// "Panel/Icon" (an Image), "Panel/Count", "Panel/Price", "Panel/Label", "Panel/Description", and
// the buttons "Panel/BuyButton" and "Panel/CancelButton".
struct ShopProductPanel {
  explicit ShopProductPanel(const WindowCommon& common);

  // The pack size ("x3"), the price, the product's picture, name and description.
  void Fill(const Localization::LocalizationSystem& localization, IUIIconLocator* icons, std::string_view prefix,
            std::string_view typeName, int count, int price, std::weak_ptr<void> alive);
  void Localize(const Localization::LocalizationSystem& localization, std::string_view prefix);

  ::UI::Text* Header;
  ::UI::Image* Icon;
  ::UI::Text *Count, *Price, *Label, *Description;
  ::UI::Button *Buy, *Cancel;
};

}  // namespace Game::UI::Windows
