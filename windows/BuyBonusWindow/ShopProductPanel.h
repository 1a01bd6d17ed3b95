#pragma once
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The product type a shop window is shown with (its one argument). Without it this throws naming
// the window, from the window's Show, so nothing is listed as open or paused.
template <typename TType>
TType RequireProductType(const std::vector<std::any>& args, std::string_view window, std::string_view kind) {
  const TType* type = args.empty() ? nullptr : std::any_cast<TType>(&args.front());
  if (!type) throw std::invalid_argument(std::string(window) + ": shown without a " + std::string(kind) + " type");
  return *type;
}
// The market's product of that type (`lookUp` throws std::out_of_range for none): for none this
// throws naming the window and the type.
template <typename TLookUp>
auto RequireProduct(TLookUp&& lookUp, std::string_view window, std::string_view kind, const std::string& typeName) {
  try {
    return lookUp();
  } catch (const std::out_of_range&) {
    throw std::invalid_argument(std::string(window) + ": the coin market sells no pack of the " + std::string(kind) +
                                " " + typeName);
  }
}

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
