#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Render {
class Sprite;
}
namespace UI {
class Image;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

// A pooled icon of a canvas that shows a sprite asked for by name. The sprite arrives later; one that
// arrives after the icon was handed out again is dropped, and a missing one leaves the picture the
// template has.
class CanvasIcon : public Engine::Component {
 public:
  using SpriteCallback = std::function<void(std::shared_ptr<const Render::Sprite>)>;

  ::UI::Image* GetImage() const;

 protected:
  // Once, on the first spawn: the pool makes its icons without injection.
  void ConstructIcon(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image);
  bool IsConstructed() const { return _constructed; }
  UI::IUIIconLocator* IconLocator() const { return _uiIconLocator; }
  // Starts a new spawn of the icon (sprites asked for before it are dropped when they arrive):
  // active at `position`, scale 1, its image white.
  void SpawnAt(Engine::Vec3 position);
  // Only the new spawn, for icons that look otherwise.
  void NextSpawn() { ++_spawns; }
  // `ask` hands the callback to the icon locator.
  void ShowSprite(const std::function<void(SpriteCallback)>& ask);

 private:
  UI::IUIIconLocator* _uiIconLocator = nullptr;
  Engine::Handle<Engine::Component> _image;
  bool _constructed = false;
  uint32_t _spawns = 0;
};

}  // namespace Game::FX
