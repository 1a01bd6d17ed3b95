#include "platform/render/RendererComponent.h"

namespace Render {

RendererComponent::RendererComponent() { _material._owner = this; }

void RendererComponent::SetPropertyBlock(const PropertyBlock& block) {
  // Most applies change a value or two of a block read from here before: only those are written,
  // and a block applied unchanged tells nobody.
  if (_block.AssignChanged(block)) OnDrawingChanged();
}

ShaderVector RendererComponent::ParameterValue(int32_t id) const {
  if (const ShaderVector* set = _block.Values().Find(id)) return *set;
  if (const auto& material = _material.Shared()) return material->Get(id);
  return {};
}

bool RendererComponent::ReadsParameter(int32_t id) const {
  const auto& material = _material.Shared();
  return material && material->HasProperty(id);
}

}  // namespace Render
