#include "platform/render/Material.h"

#include <algorithm>

namespace Render {

bool Material::HasProperty(std::string_view name) const {
  return std::find(_properties.begin(), _properties.end(), name) != _properties.end();
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = _floats.find(name);
  if (it == _floats.end())
    _floats.emplace(std::string(name), value);
  else
    it->second = value;
}

float Material::GetFloat(std::string_view name) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view name, ShaderVector value) {
  auto it = _vectors.find(name);
  if (it == _vectors.end())
    _vectors.emplace(std::string(name), value);
  else
    it->second = value;
}

ShaderVector Material::GetVector(std::string_view name) const {
  auto it = _vectors.find(name);
  return it == _vectors.end() ? ShaderVector{} : it->second;
}

const std::shared_ptr<Material>& MaterialSlot::Own() {
  if (_material && !_own) {
    _material = std::make_shared<Material>(*_material);
    _own = true;
  }
  return _material;
}

}  // namespace Render
