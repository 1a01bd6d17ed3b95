#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Render {

// Four floats of a shader parameter: a rectangle, a colour, a direction.
struct ShaderVector {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(ShaderVector, ShaderVector) = default;
};

// A shader by name, the parameters it reads, and the values set on them. The back ends draw none
// of these parameters yet: they are kept as values for the passes that will read them. A value set
// on a parameter the shader lacks is kept all the same and changes nothing.
class Material {
 public:
  explicit Material(std::string shader, std::vector<std::string> properties = {})
      : _shader(std::move(shader)), _properties(std::move(properties)) {}

  const std::string& Shader() const { return _shader; }
  // The shader reads this parameter.
  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // 0 when never set.
  float GetFloat(std::string_view name) const;
  void SetVector(std::string_view name, ShaderVector value);
  // All zero when never set.
  ShaderVector GetVector(std::string_view name) const;

 private:
  std::string _shader;
  std::vector<std::string> _properties;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, ShaderVector, std::less<>> _vectors;
};

// Where a renderer keeps its material: shared with other renderers until Own gives this one a copy
// of its own, which from then on is its material (setting a shared one again shares that one).
class MaterialSlot {
 public:
  const std::shared_ptr<Material>& Shared() const { return _material; }
  void SetShared(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _own = false;
  }
  // This renderer's own material, copied from the shared one at the first call; none without one.
  const std::shared_ptr<Material>& Own();

 private:
  std::shared_ptr<Material> _material;
  bool _own = false;
};

}  // namespace Render
