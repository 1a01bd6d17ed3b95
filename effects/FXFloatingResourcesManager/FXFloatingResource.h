#pragma once
#include <memory>
#include <string>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Render {
class Sprite;
}
namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

struct FXFloatingResourceSpawn {
  Engine::Vec3 Position;
  Entities::ResourceStack Stack;
  // Handed over by the manager: the pool makes its labels without injection.
  UI::IUIIconLocator* IconLocator = nullptr;
};

// A pooled label of the game canvas that rises over an object: the resource's icon and "+n".
class FXFloatingResource : public Engine::Component, public Helpers::ICustomPrefabPoolable<FXFloatingResourceSpawn> {
 public:
  void Construct(UI::IUIIconLocator* uiIconLocator, ::UI::Image* image, ::UI::Text* text);

  // The labels are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const FXFloatingResourceSpawn& spawn) override;
  void OnDespawn() override {}
  void ClearText();

  ::UI::Image* GetImage() const;
  ::UI::Text* GetText() const;

 protected:
  virtual const char* Sign() const { return "+"; }

 private:
  UI::IUIIconLocator* _uiIconLocator = nullptr;
  Engine::Handle<Engine::Component> _image;
  Engine::Handle<Engine::Component> _text;
  bool _constructed = false;
  // Counts the spawns, so an icon that arrives after the label was reused is dropped.
  uint32_t _spawns = 0;
};

// The label of an amount taken for an order: "-n".
class FXNegativeFloatingResource final : public FXFloatingResource {
 protected:
  const char* Sign() const override { return "-"; }
};

}  // namespace Game::FX
