#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace Render {

// Which class of renderer a renderer component is, so callers can tell them apart without casts.
enum class RendererType : int32_t { Sprite = 0, Skeletal = 1, ParticleSystem = 2 };

// What every renderer has: a material (shared until it takes its own copy), parameter overrides of
// its own over that material, and a box in world space.
class RendererComponent : public Engine::Component {
 public:
  virtual RendererType Type() const = 0;
  // The axis-aligned box it covers in world x and y; a zero-size box at the object's position when
  // it draws nothing.
  virtual Engine::Rect WorldBounds() const = 0;

  MaterialSlot& Materials() { return _material; }
  const MaterialSlot& Materials() const { return _material; }
  // The overrides: copied out, changed, applied back. Applying replaces every override at once
  // (writing only the values that changed).
  void GetPropertyBlock(PropertyBlock& block) const { block = _block; }
  void SetPropertyBlock(const PropertyBlock& block);
  const PropertyBlock& PropertyOverrides() const { return _block; }
  // The value drawn for a parameter: the override when there is one, else the material's (its
  // shader's default when never set); zero without a material.
  ShaderVector ParameterValue(int32_t id) const;
  // Its material's shader reads the parameter: an override of one it does not read changes nothing.
  bool ReadsParameter(int32_t id) const;

 protected:
  RendererComponent();
  // The material slot or the overrides changed.
  virtual void OnDrawingChanged() {}

 private:
  friend class MaterialSlot;
  MaterialSlot _material;
  PropertyBlock _block;
};

}  // namespace Render
