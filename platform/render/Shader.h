#pragma once
#include <cstdint>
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

// A shader parameter's number, made from its name: the same name gives the same number on every
// run, so callers look it up once and keep it.
constexpr int32_t PropertyToId(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

enum class ShaderParameterType : int32_t { Float = 0, Vector = 1, Color = 2, Texture = 3 };

// One parameter a shader reads, with the value it has until a material or a renderer sets one.
struct ShaderParameter {
  std::string Name;
  int32_t Id = 0;
  ShaderParameterType Type = ShaderParameterType::Float;
  ShaderVector Default;
};

// A named shader and the parameters it declares. Our shaders are effects of the renderer, not
// programs: the renderer shows what it can of them ("_Color", "_Flash") and keeps the rest as values.
class Shader {
 public:
  // The plain sprite shader: no parameters.
  static constexpr const char* DefaultName = "Sprites/Default";
  // The shader of interactable objects: a tint, a white flash and a sweeping glint.
  static constexpr const char* InteractableName = "Sprites/Interactable";

  Shader(std::string name, std::vector<ShaderParameter> parameters);
  // Parameters by name only, each a float starting at 0 (for shaders the renderer knows nothing of).
  static std::shared_ptr<const Shader> WithNames(std::string name, const std::vector<std::string>& parameterNames);
  // The shaders the renderer knows, by name; null for any other name.
  static std::shared_ptr<const Shader> Find(std::string_view name);

  const std::string& Name() const { return _name; }
  const std::vector<ShaderParameter>& Parameters() const { return _parameters; }
  // The declaration of a parameter; null when the shader does not read it.
  const ShaderParameter* Parameter(int32_t id) const;

 private:
  std::string _name;
  std::vector<ShaderParameter> _parameters;
};

// The parameter names the renderer acts on, and their numbers.
struct ShaderParameters {
  static constexpr const char* Color = "_Color";
  static constexpr const char* Flash = "_Flash";
  static constexpr int32_t ColorId = PropertyToId("_Color");
  static constexpr int32_t FlashId = PropertyToId("_Flash");
};

}  // namespace Render
