/*
 * Settles which value a renderer draws with, its own override or its material's.
 */
#include "platform/render/RendererComponent.h"

namespace Render {

RendererComponent::RendererComponent() { _material._owner = this; }

ShaderVector RendererComponent::ParameterValue(int32_t id) const {
  // An override counts even when the material's shader does not declare the parameter.
  if (const ShaderVector* set = _block.Values().Find(id)) return *set;
  if (const auto& material = _material.Shared()) return material->Get(id);
  return {};
}

bool RendererComponent::ReadsParameter(int32_t id) const {
  const auto& material = _material.Shared();
  return material && material->HasProperty(id);
}

}  // namespace Render
