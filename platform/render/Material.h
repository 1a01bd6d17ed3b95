#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Shader.h"

namespace Render {

class RendererComponent;

// Shader parameter values by parameter id; a float is kept in x. Few parameters per shader, so a
// short list beats a map, and the first few live inside the object: reading, setting and copying a
// block then touch no memory of their own, which matters when hundreds of renderers change a
// parameter every frame.
class ParameterValues {
 public:
  // How many values are kept in place before the rest go to the heap: more than any of our shaders
  // declares.
  static constexpr uint32_t InlineCount = 8;

  ParameterValues() = default;
  ParameterValues(const ParameterValues& other) { *this = other; }
  ParameterValues& operator=(const ParameterValues& other);

  bool Has(int32_t id) const { return Find(id) != nullptr; }
  // Null when never set.
  const ShaderVector* Find(int32_t id) const {
    const uint32_t at = IndexOf(id);
    return at == NotFound ? nullptr : &At(at).Value;
  }
  void Set(int32_t id, ShaderVector value) {
    uint32_t hint = NotFound;
    Set(id, value, hint);
  }
  // As Set, trying the place in `hint` first and leaving the value's place there: a caller that
  // writes the same parameters step after step keeps one hint for each and never searches. Any
  // hint is safe; a wrong one only costs the search.
  void Set(int32_t id, ShaderVector value, uint32_t& hint) {
    if (hint < _count && hint < InlineCount && _inline[hint].Id == id) {
      _inline[hint].Value = value;
      return;
    }
    SetSearching(id, value, hint);
  }
  void Clear() {
    _count = 0;
    _more.clear();
  }
  bool IsEmpty() const { return _count == 0; }
  uint32_t Size() const { return _count; }
  // Becomes a copy of `other`; when both hold the same ids in the same order (as a block read from
  // a renderer and applied back does) only the values are copied.
  void AssignValues(const ParameterValues& other) {
    if (_count == other._count && _count <= InlineCount) {
      uint32_t i = 0;
      for (; i < _count && _inline[i].Id == other._inline[i].Id; ++i) _inline[i].Value = other._inline[i].Value;
      if (i == _count) return;
    }
    AssignWhole(other);
  }
  // Same values for the same ids, set in the same order.
  friend bool operator==(const ParameterValues& a, const ParameterValues& b);

 private:
  static constexpr uint32_t NotFound = ~uint32_t{0};
  struct Entry {
    int32_t Id = 0;
    ShaderVector Value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  Entry& At(uint32_t i) { return i < InlineCount ? _inline[i] : _more[i - InlineCount]; }
  const Entry& At(uint32_t i) const { return i < InlineCount ? _inline[i] : _more[i - InlineCount]; }
  uint32_t IndexOf(int32_t id) const {
    for (uint32_t i = 0; i < _count; ++i)
      if (At(i).Id == id) return i;
    return NotFound;
  }
  void Append(Entry entry);
  void SetSearching(int32_t id, ShaderVector value, uint32_t& hint);
  void AssignWhole(const ParameterValues& other);

  uint32_t _count = 0;
  std::array<Entry, InlineCount> _inline;
  std::vector<Entry> _more;  // the values past InlineCount, in order
};

// A shader and the values set on its parameters; shared by every renderer that draws with it until
// one takes its own copy (see MaterialSlot). A value set on a parameter the shader lacks is kept all
// the same and changes nothing; a parameter never set reads as the shader's default for it (zero
// for one it does not declare).
class Material {
 public:
  explicit Material(std::shared_ptr<const Render::Shader> shader);
  // A shader the renderer does not know, reading the named float parameters.
  explicit Material(std::string shader, std::vector<std::string> properties = {});

  const std::string& Shader() const { return _shader->Name(); }
  const Render::Shader& GetShader() const { return *_shader; }
  // The shader reads this parameter.
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
  bool HasProperty(int32_t id) const { return _shader->Parameter(id) != nullptr; }

  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
  void SetFloat(int32_t id, float value) { Set(id, {value, 0, 0, 0}); }
  // As SetFloat, with a place hint kept by the caller (see ParameterValues::Set).
  void SetFloat(int32_t id, float value, uint32_t& hint) {
    _values.Set(id, {value, 0, 0, 0}, hint);
    ++_version;
  }
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
  float GetFloat(int32_t id) const { return Get(id).x; }
  void SetVector(std::string_view name, ShaderVector value) { SetVector(PropertyToId(name), value); }
  void SetVector(int32_t id, ShaderVector value) { Set(id, value); }
  ShaderVector GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
  ShaderVector GetVector(int32_t id) const { return Get(id); }
  void SetColor(std::string_view name, Engine::Color value) { SetColor(PropertyToId(name), value); }
  void SetColor(int32_t id, Engine::Color value) { Set(id, {value.r, value.g, value.b, value.a}); }
  Engine::Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  Engine::Color GetColor(int32_t id) const;

  // The value set, else the shader's default.
  ShaderVector Get(int32_t id) const;
  // Goes up with every value set, so renderers know to read the material again.
  uint32_t Version() const { return _version; }

 private:
  void Set(int32_t id, ShaderVector value);

  std::shared_ptr<const Render::Shader> _shader;
  ParameterValues _values;
  uint32_t _version = 1;
};

// Where a renderer keeps its material: shared with other renderers until Own gives this one a copy
// of its own, which from then on is its material (setting a shared one again shares that one).
class MaterialSlot {
 public:
  const std::shared_ptr<Material>& Shared() const { return _material; }
  void SetShared(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _own = false;
    Changed();
  }
  // This renderer's own material, copied from the shared one at the first call; none without one.
  const std::shared_ptr<Material>& Own();
  // Goes up whenever the slot holds another material.
  uint32_t Changes() const { return _changes; }

 private:
  friend class RendererComponent;
  void Changed();

  std::shared_ptr<Material> _material;
  bool _own = false;
  uint32_t _changes = 0;
  RendererComponent* _owner = nullptr;  // told of every change; none for a slot outside a renderer
};

// Parameter values one renderer sets over its material, without copying the material: read from
// the renderer, changed, then applied back to it. Ids come from PropertyToId.
class PropertyBlock {
 public:
  void SetFloat(int32_t id, float value) { _values.Set(id, {value, 0, 0, 0}); }
  // As SetFloat, with a place hint kept by the caller (see ParameterValues::Set).
  void SetFloat(int32_t id, float value, uint32_t& hint) { _values.Set(id, {value, 0, 0, 0}, hint); }
  void SetVector(int32_t id, ShaderVector value) { _values.Set(id, value); }
  void SetColor(int32_t id, Engine::Color value) { _values.Set(id, {value.r, value.g, value.b, value.a}); }
  bool Has(int32_t id) const { return _values.Has(id); }
  // 0 (or all zero) when the block does not set it.
  float GetFloat(int32_t id) const;
  ShaderVector GetVector(int32_t id) const;
  Engine::Color GetColor(int32_t id) const;
  const ParameterValues& Values() const { return _values; }
  // Becomes a copy of `other` (see ParameterValues::AssignValues).
  void AssignValues(const PropertyBlock& other) { _values.AssignValues(other._values); }
  bool IsEmpty() const { return _values.IsEmpty(); }
  void Clear() { _values.Clear(); }
  friend bool operator==(const PropertyBlock&, const PropertyBlock&) = default;

 private:
  ParameterValues _values;
};

}  // namespace Render
