/*
 * Fills a pooled label on every spawn. Position, scale and text are set at once, while the icon is
 * requested from the locator and may arrive later through a callback. The sign comes from a
 * virtual method, so the negative label shares all of this code.
 */
#include "effects/FXFloatingResourcesManager/FXFloatingResource.h"

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::FX {

void FXFloatingResource::Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image, ::UI::Text* text) {
  _uiIconLocator = uiIconLocator;
  _image = image;
  _text = text;
  _constructed = true;
}

::UI::Image* FXFloatingResource::GetImage() const { return static_cast<::UI::Image*>(_image.Get()); }
::UI::Text* FXFloatingResource::GetText() const { return static_cast<::UI::Text*>(_text.Get()); }

void FXFloatingResource::ClearText() {
  if (::UI::Text* text = GetText()) text->SetText("");
}

void FXFloatingResource::OnSpawn(const FXFloatingResourceSpawn& spawn) {
  // Wiring happens once: the locator given first is kept, and the ones in later spawns are
  // ignored.
  if (!_constructed)
    Construct(spawn.IconLocator, GetGameObject().GetInChildren<::UI::Image>(true),
              GetGameObject().GetInChildren<::UI::Text>(true));
  const uint32_t current = ++_spawns;
  Engine::GameObject& object = GetGameObject();
  object.SetPosition(spawn.Position);
  object.SetLocalScale({1, 1, 1});
  if (::UI::Text* text = GetText()) text->SetText(Sign() + std::to_string(spawn.Stack.ResourceCount));
  // Without a locator the amount still shows, and the image keeps the sprite it had.
  if (!_uiIconLocator) return;
  // The callback may outlive the label, so it holds a handle instead of this.
  Engine::Handle<Engine::Component> self(this);
  _uiIconLocator->GetResourceIconAsync(spawn.Stack.ResourceType,
                                       [self, current](std::shared_ptr<const Render::Sprite> sprite) {
                                         auto* label = static_cast<FXFloatingResource*>(self.Get());
                                         if (!label || label->_spawns != current) return;
                                         if (::UI::Image* image = label->GetImage()) image->SetSprite(std::move(sprite));
                                       });
}

}  // namespace Game::FX
