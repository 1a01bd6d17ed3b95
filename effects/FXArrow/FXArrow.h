#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"

namespace UI {
class Image;
}

namespace Game::FX {

// The bouncing arrow over an object that blocks a refused order's way: an image of the game canvas.
class FXArrow final : public Engine::Component, public Helpers::ICustomPrefabPoolable<> {
 public:
  // The arrows are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn() override {}
  void OnDespawn() override {}

  // The image of the arrow's object or its children; none when it has none.
  ::UI::Image* GetImage() const;
};

// A dot of the trail along a refused order's blocked way: a world sprite.
class FXPathDot final : public Engine::Component, public Helpers::ICustomPrefabPoolable<> {
 public:
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn() override {}
  void OnDespawn() override {}
};

}  // namespace Game::FX
