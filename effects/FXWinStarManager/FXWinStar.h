#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace UI {
class RectTransform;
}

namespace Game::FX {

// One pooled win star of the application's canvas. Given back, it loses whatever a flight did to
// it: anchors as made, full size, upright, hidden.
class FXWinStar final : public Engine::Component, public Helpers::ICustomPrefabPoolable<Engine::Vec3> {
 public:
  void OnCreated() override;
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const Engine::Vec3& position) override;
  void OnDespawn() override;

  // None when the star's object has no rectangle.
  ::UI::RectTransform* GetRectTransform() const;

 private:
  Engine::Handle<Engine::Component> _rectTransform;
  Engine::Vec2 _anchorMin;
  Engine::Vec2 _anchorMax;
};

}  // namespace Game::FX
