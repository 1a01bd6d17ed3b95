#pragma once
#include <cstdint>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/FXOutline/EOutlineType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Render {
class SpriteRenderer;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

// How an outline is to look when it is spawned: colour, line width and size (1 is the template's).
// The icon locator names its sprites.
struct OutlineLook {
  Effects::EOutlineType Type = Effects::EOutlineType::Green;
  Effects::EOutlineThickness Thickness = Effects::EOutlineThickness::Fat;
  float Size = 1;
  UI::IUIIconLocator* IconLocator = nullptr;
};

// The coloured ring under an object: a world sprite. The template shows the green fat outline; any
// other look loads its sprite from the icon locator, and only when the look changes. Of several
// sprites asked for in turn, only the one asked for last is put on.
class FXOutline final : public Engine::Component, public Helpers::ICustomPrefabPoolable<OutlineLook> {
 public:
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const OutlineLook& look) override;
  void OnDespawn() override;

  // Takes the locator and the renderer it draws with, and its scale as the template's.
  void Construct(UI::IUIIconLocator* iconLocator, Render::SpriteRenderer* spriteRenderer);
  void Reinitialize(Effects::EOutlineType type, Effects::EOutlineThickness thickness, float size);

  Render::SpriteRenderer* GetSpriteRenderer() const;
  Effects::EOutlineType CurrentType() const { return _currentType; }
  Effects::EOutlineThickness CurrentThickness() const { return _currentThickness; }

 private:
  UI::IUIIconLocator* _uiIconLocator = nullptr;
  Engine::Handle<Engine::Component> _spriteRenderer;
  Engine::Vec3 _initializedScale{1, 1, 1};
  Effects::EOutlineType _currentType = Effects::EOutlineType::Green;
  Effects::EOutlineThickness _currentThickness = Effects::EOutlineThickness::Fat;
  uint32_t _latestRequest = 0;
  bool _constructed = false;
};

}  // namespace Game::FX
