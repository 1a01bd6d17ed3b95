/*
 * Fills the product panel that the bonus and the booster shop share. The constructor finds the
 * parts once; Fill then sets what belongs to the product, and Localize sets the header alone.
 * Texts are looked up by keys built from the window's prefix and the product type's name, and the
 * picture comes later through a callback.
 */
#include "windows/BuyBonusWindow/ShopProductPanel.h"

#include <fmt/format.h>

#include <cctype>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/WindowManager/WindowCommon.h"

namespace Game::UI::Windows {

namespace {

// A shop text goes through the braces formatter without arguments: its doubled braces become
// single ones. A text the formatter cannot read is shown as it stands.
std::string Formatted(const std::string& text) {
  // "{{x}}" comes out as "{x}". A text with "{0}" asks for an argument that isn't given, so the
  // formatter throws and the text is returned unchanged.
  try {
    return fmt::format(fmt::runtime(text));
  } catch (const fmt::format_error&) {
    return text;
  }
}

}  // namespace

std::string ProductKey(std::string_view prefix, std::string_view part, std::string_view typeName) {
  std::string key = std::string(prefix) + std::string(part) + std::string(typeName);
  // std::tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

void RequestProductIcon(IUIIconLocator* icons, std::string_view typeName, ::UI::Image& icon, std::weak_ptr<void> alive) {
  if (!icons) return;
  // The type name keeps its case here, unlike in ProductKey.
  icons->GetIconToStringAsync(std::string(typeName) + "Market",
                             [&icon, alive = std::move(alive)](std::shared_ptr<const Render::Sprite> sprite) {
                               // `icon` is captured by reference, so `alive` must expire no later
                               // than the image goes; it is checked before the image is touched.
                               if (sprite && !alive.expired()) icon.SetSprite(std::move(sprite));
                             });
}

// `common` is used only during construction; the panel keeps plain pointers to the parts and owns
// none of them.
ShopProductPanel::ShopProductPanel(const WindowCommon& common)
    : Header(&common.Require<::UI::Text>("Panel/Header", "Text")),
      Icon(&common.Require<::UI::Image>("Panel/Icon", "Image")),
      Count(&common.Require<::UI::Text>("Panel/Count", "Text")),
      Price(&common.Require<::UI::Text>("Panel/Price", "Text")),
      Label(&common.Require<::UI::Text>("Panel/Label", "Text")),
      Description(&common.Require<::UI::Text>("Panel/Description", "Text")),
      Buy(&common.Require<::UI::Button>("Panel/BuyButton", "Button")),
      Cancel(&common.Require<::UI::Button>("Panel/CancelButton", "Button")) {}

void ShopProductPanel::Fill(const Localization::LocalizationSystem& localization, IUIIconLocator* icons,
                            std::string_view prefix, std::string_view typeName, int count, int price,
                            std::weak_ptr<void> alive) {
  Count->SetText(fmt::format("x{0}", count));
  RequestProductIcon(icons, typeName, *Icon, std::move(alive));
  Price->SetText(std::to_string(price));
  // The name and the description are set only here, so a language change while the window is open
  // renews the header but not these two until the next Fill.
  Description->SetText(Formatted(localization._(ProductKey(prefix, "description.", typeName))));
  Label->SetText(Formatted(localization._(ProductKey(prefix, "label.", typeName))));
}

void ShopProductPanel::Localize(const Localization::LocalizationSystem& localization, std::string_view prefix) {
  Header->SetText(localization._(std::string(prefix) + "header"));
}

}  // namespace Game::UI::Windows
