#include "platform/render/Material.h"

#include "platform/render/RendererComponent.h"

namespace Render {

void ParameterValues::Set(int32_t id, ShaderVector value) {
  for (auto& v : _values)
    if (v.Id == id) {
      v.Value = value;
      return;
    }
  _values.push_back({id, value});
}

Material::Material(std::shared_ptr<const Render::Shader> shader) : _shader(std::move(shader)) {
  if (!_shader) _shader = Render::Shader::Find(Render::Shader::DefaultName);
}

Material::Material(std::string shader, std::vector<std::string> properties)
    : _shader(Render::Shader::WithNames(std::move(shader), properties)) {}

Engine::Color Material::GetColor(int32_t id) const {
  ShaderVector v = Get(id);
  return {v.x, v.y, v.z, v.w};
}

ShaderVector Material::Get(int32_t id) const {
  if (const ShaderVector* set = _values.Find(id)) return *set;
  if (const ShaderParameter* declared = _shader->Parameter(id)) return declared->Default;
  return {};
}

void Material::Set(int32_t id, ShaderVector value) {
  _values.Set(id, value);
  ++_version;
}

const std::shared_ptr<Material>& MaterialSlot::Own() {
  if (_material && !_own) {
    _material = std::make_shared<Material>(*_material);
    _own = true;
    Changed();
  }
  return _material;
}

void MaterialSlot::Changed() {
  ++_changes;
  if (_owner) _owner->OnDrawingChanged();
}

float PropertyBlock::GetFloat(int32_t id) const { return GetVector(id).x; }

ShaderVector PropertyBlock::GetVector(int32_t id) const {
  const ShaderVector* v = _values.Find(id);
  return v ? *v : ShaderVector{};
}

Engine::Color PropertyBlock::GetColor(int32_t id) const {
  ShaderVector v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

}  // namespace Render
