#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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
  // The overrides: copied out, changed, applied back. Applying replaces every override at once.
  void GetPropertyBlock(PropertyBlock& block) const { block = _block; }
  void SetPropertyBlock(const PropertyBlock& block) {
    // Most applies bring back a block read from here with a value or two changed: its values are
    // copied over the ones kept, without building the list again.
    _block.AssignValues(block);
    DrawingChanged(MaterialChange);
  }
  const PropertyBlock& PropertyOverrides() const { return _block; }
  // The value drawn for a parameter: the override when there is one, else the material's (its
  // shader's default when never set); zero without a material.
  ShaderVector ParameterValue(int32_t id) const;
  // Its material's shader reads the parameter: an override of one it does not read changes nothing.
  bool ReadsParameter(int32_t id) const;

 protected:
  RendererComponent();

  // What changed since the renderer that draws this one last read it: only the material or the
  // overrides, or anything else about the drawing.
  static constexpr uint8_t MaterialChange = 1;
  static constexpr uint8_t WholeChange = 2;
  // Queues this one, once, for the renderer that draws it to read again; nothing while no renderer
  // draws it. Called at every step of a glint, so it is kept small and not virtual.
  void DrawingChanged(uint8_t change) {
    if (!_drawList) return;
    if (!_drawChanges) _drawList->push_back(this);
    _drawChanges |= change;
  }

 private:
  friend class MaterialSlot;
  friend class Renderer;
  // Kept by the renderer that draws this one: its list of changed renderers, this one's place in
  // its drawing list, and what changed since it was last read. They sit beside the overrides, which
  // a glint writes at every step, so a step touches little memory.
  std::vector<RendererComponent*>* _drawList = nullptr;
  uint32_t _drawSlot = 0;
  uint8_t _drawChanges = 0;
  PropertyBlock _block;
  MaterialSlot _material;
};

}  // namespace Render
