/*
 * Keeps a reused canvas icon from showing a picture meant for an earlier use: each spawn raises a
 * counter, and a sprite request remembers the count it was made under.
 */
#include "effects/Common/CanvasIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::FX {

::UI::Image* CanvasIcon::GetImage() const { return static_cast<::UI::Image*>(_image.Get()); }

void CanvasIcon::ConstructIcon(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image) {
  _uiIconLocator = uiIconLocator;
  _image = image;
  _constructed = true;
}

void CanvasIcon::SpawnAt(Engine::Vec3 position) {
  NextSpawn();
  Engine::GameObject& object = GetGameObject();
  object.SetActive(true);
  object.SetPosition(position);
  object.SetLocalScale({1, 1, 1});
  if (::UI::Image* image = GetImage()) image->SetColor(Engine::Color::White());
}

void CanvasIcon::ShowSprite(const std::function<void(SpriteCallback)>& ask) {
  Engine::Handle<Engine::Component> self(this);
  const uint32_t spawn = _spawns;
  // Holds a handle and the spawn number instead of `this`: a sprite asked for at spawn 3 that
  // arrives at spawn 4 is dropped.
  ask([self, spawn](std::shared_ptr<const Render::Sprite> sprite) {
    auto* icon = static_cast<CanvasIcon*>(self.Get());
    if (!icon || icon->_spawns != spawn || !sprite) return;
    if (::UI::Image* image = icon->GetImage()) image->SetSprite(std::move(sprite));
  });
}

}  // namespace Game::FX
