/*
 * Turns a tap on a button into opening the link held in `url`, and wraps a game's texture in a
 * sprite for the image on the same object. Construct connects the tap; the owner sets the picture
 * and the link separately and may change them at any time, as the link is read only when the tap
 * comes.
 */
#include "windows/PromoGamesWindow/UiPromoGameLinkButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/LinkOpener.h"
#include "platform/core/SceneDataError.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI::Windows::PromoGamesWindow {

void UiPromoGameLinkButton::Construct(Engine::LinkOpener& links) {
  _links = &links;
  auto* button = GetButton();
  if (!button) throw Engine::SceneDataError(GetGameObject().Path() + ": UiPromoGameLinkButton needs a Button on its object");
  _click = button->AddListener([this] { OnButtonClick(); });
}

::UI::Button* UiPromoGameLinkButton::GetButton() const { return GetGameObject().Get<::UI::Button>(); }

::UI::Image* UiPromoGameLinkButton::GetImage() const { return GetGameObject().Get<::UI::Image>(); }

void UiPromoGameLinkButton::SetupTexture(std::shared_ptr<const Render::Texture> texture) {
  auto* image = GetImage();
  // Without an image or a texture the call returns early, and a sprite set before stays.
  if (!image || !texture) return;
  // The rectangle is in texture pixels, so a 256 by 128 texture gives 0, 0, 256, 128. It is worked
  // out before the next statement moves the texture away.
  const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  image->SetSprite(std::make_shared<Render::Sprite>(std::move(texture), whole, Render::Sprite::PivotLowerLeft));
}

void UiPromoGameLinkButton::OnButtonClick() {
  // The opener hands on only web links; anything else is refused there, with its warning.
  if (!url.empty() && _links) _links->Open(url);
}

}  // namespace Game::UI::Windows::PromoGamesWindow
