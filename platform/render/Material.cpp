/*
 * Stores shader parameter values and reads them back with fallbacks: a Material falls back to its
 * shader's default and then to zero, a PropertyBlock straight to zero. Both keep their values in a
 * ParameterValues list. Writing to a material raises its version, while a slot counts changes of
 * material and tells its owner.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/render/RendererComponent.h"

namespace Render {

ParameterValues& ParameterValues::operator=(const ParameterValues& other) {
  if (this == &other) return *this;
  // Only the places in use are copied: a block is applied at every step of a glint.
  const uint32_t inPlace = std::min(other._count, InlineCount);
  std::copy_n(other._inline.begin(), inPlace, _inline.begin());
  _count = other._count;
  _more = other._more;
  return *this;
}

void ParameterValues::AssignWhole(const ParameterValues& other) { *this = other; }

bool operator==(const ParameterValues& a, const ParameterValues& b) {
  if (a._count != b._count) return false;
  // Entries past _count may be left over from an earlier, longer list, so they must not be
  // compared.
  const uint32_t inPlace = std::min(a._count, ParameterValues::InlineCount);
  return std::equal(a._inline.begin(), a._inline.begin() + inPlace, b._inline.begin()) && a._more == b._more;
}

void ParameterValues::SetSearching(int32_t id, ShaderVector value, uint32_t& hint) {
  hint = IndexOf(id);
  if (hint == NotFound) {
    // Taken before Append raises _count, so it is the index the new entry gets.
    hint = _count;
    Append({id, value});
    return;
  }
  At(hint).Value = value;
}

void ParameterValues::Append(Entry entry) {
  // The ninth value, index 8, becomes _more[0], which is where At looks for it.
  if (_count < InlineCount)
    _inline[_count] = entry;
  else
    _more.push_back(entry);
  ++_count;
}

Material::Material(std::shared_ptr<const Render::Shader> shader) : _shader(std::move(shader)) {
  // Other methods use _shader without a null check, so a null argument is replaced by the default
  // shader.
  if (!_shader) _shader = Render::Shader::Find(Render::Shader::DefaultName);
}

Material::Material(std::string shader, std::vector<std::string> properties)
    : _shader(Render::Shader::WithNames(std::move(shader), properties)) {}

Engine::Color Material::GetColor(int32_t id) const {
  ShaderVector v = Get(id);
  return {v.x, v.y, v.z, v.w};
}

ShaderVector Material::Get(int32_t id) const {
  // A value set to zero still counts as set and hides the default.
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
    // The copy starts with the shared material's version, so the version alone would not show the
    // switch.
    Changed();
  }
  return _material;
}

void MaterialSlot::Changed() {
  ++_changes;
  if (_owner) _owner->DrawingChanged(RendererComponent::MaterialChange);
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
