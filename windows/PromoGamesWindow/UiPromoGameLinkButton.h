#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"

namespace Engine {
class LinkOpener;
}
namespace Render {
class Texture;
}
namespace UI {
class Button;
class Image;
}  // namespace UI

namespace Game::UI::Windows::PromoGamesWindow {

// One picture of the promotion grid: a button showing a promoted game, which opens the game's link.
// Its object carries the Button and the Image the picture goes on.
class UiPromoGameLinkButton final : public Engine::Component {
 public:
  // The link of the promoted game; a tap with none does nothing.
  std::string url;

  // Takes the tap on the button of its own object (a second call replaces the first). The opener
  // must outlive the button.
  void Construct(Engine::LinkOpener& links);
  // Shows the whole of `texture` on the image of its own object (pivot at its lower-left corner);
  // nothing for no texture.
  void SetupTexture(std::shared_ptr<const Render::Texture> texture);
  void OnButtonClick();

  ::UI::Button* GetButton() const;
  ::UI::Image* GetImage() const;

 private:
  Engine::LinkOpener* _links = nullptr;
  Engine::Subscription _click;
};

}  // namespace Game::UI::Windows::PromoGamesWindow
