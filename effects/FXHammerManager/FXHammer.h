#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Render {
class SpriteRenderer;
}

namespace Game::FX {

// The hammer icon over an object the armed hammer can strike: a world sprite. Each spawn starts
// from the template's alpha, upright.
class FXHammer final : public Engine::Component, public Helpers::ICustomPrefabPoolable<> {
 public:
  // The hammers are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn() override;
  void OnDespawn() override {}

  // The first sprite renderer of the hammer's object or its children; none when it has none.
  Render::SpriteRenderer* GetSpriteRenderer();

 private:
  Engine::Handle<Engine::Component> _spriteRenderer;
  float _templateAlpha = 1;
  bool _looked = false;
};

}  // namespace Game::FX
