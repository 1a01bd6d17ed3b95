/*
 * Declares the built-in shaders as lists of named parameters with starting values, which materials
 * fall back on. The Make functions feed one table inside Find and are called nowhere else, while
 * WithNames builds a new declaration at every call. Searches go by exact name for a shader and by
 * hashed number for a parameter, and both answer null when nothing matches.
 */
#include "platform/render/Shader.h"

#include <array>

#include "platform/render/HoleDraw.h"

namespace Render {

namespace {

// The number is hashed from the same name that is stored, so the two cannot disagree. Without a
// value all four parts start at 0.
ShaderParameter Declare(std::string_view name, ShaderParameterType type, ShaderVector value = {}) {
  return {std::string(name), PropertyToId(name), type, value};
}

std::shared_ptr<const Shader> MakeDefault() { return std::make_shared<const Shader>(Shader::DefaultName, std::vector<ShaderParameter>{}); }

std::shared_ptr<const Shader> MakeInteractable() {
  using T = ShaderParameterType;
  // The tint starts at opaque white because it is multiplied into the renderer's own colour: 1
  // times 0.5 stays 0.5. The flash starts at 0, which adds nothing.
  return std::make_shared<const Shader>(
      Shader::InteractableName,
      std::vector<ShaderParameter>{Declare(ShaderParameters::Color, T::Color, {1, 1, 1, 1}),
                                   Declare(ShaderParameters::Flash, T::Float),
                                   Declare("_HighlightU", T::Float),
                                   Declare("_HighlightV", T::Float),
                                   Declare("_HighlightVisibility", T::Float),
                                   Declare("_SpriteBounds", T::Vector)});
}

// The decorations' shaders: the back end draws them as plain tinted sprites and keeps the rest as
// values (a plant's sway, a portal's hole, a figure's fog tint).
std::shared_ptr<const Shader> MakePlant() {
  using T = ShaderParameterType;
  return std::make_shared<const Shader>(
      "Sprites/Plant", std::vector<ShaderParameter>{Declare(ShaderParameters::Color, T::Color, {1, 1, 1, 1}),
                                                    Declare("_Skew", T::Float), Declare("_SkewHeight", T::Float),
                                                    Declare("_SpriteBounds", T::Vector)});
}

std::shared_ptr<const Shader> MakePortalZone() {
  using T = ShaderParameterType;
  return std::make_shared<const Shader>(
      "Sprites/PortalZone", std::vector<ShaderParameter>{Declare(ShaderParameters::Color, T::Color, {1, 1, 1, 1}),
                                                         Declare("_Width", T::Float), Declare("_Height", T::Float),
                                                         Declare("_Hole1", T::Vector)});
}

// The interface's darkened layers with a see-through hole (see HoleDraw): the back end draws them.
std::shared_ptr<const Shader> MakeHole(const char* name) {
  using T = ShaderParameterType;
  // There is no "_Color" here, so a material of this shader answers no when a renderer asks
  // whether it reads a tint.
  return std::make_shared<const Shader>(
      name, std::vector<ShaderParameter>{Declare("_Hole1", T::Vector), Declare("_Width", T::Float),
                                         Declare("_Height", T::Float)});
}

std::shared_ptr<const Shader> MakeFogSkeletal() {
  using T = ShaderParameterType;
  return std::make_shared<const Shader>(
      "Skeleton/Fog", std::vector<ShaderParameter>{Declare(ShaderParameters::Color, T::Color, {1, 1, 1, 1}),
                                                   Declare("_EnableFogColor", T::Float)});
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderParameter> parameters)
    : _name(std::move(name)), _parameters(std::move(parameters)) {}

std::shared_ptr<const Shader> Shader::WithNames(std::string name, const std::vector<std::string>& parameterNames) {
  std::vector<ShaderParameter> parameters;
  parameters.reserve(parameterNames.size());
  for (const auto& n : parameterNames) parameters.push_back(Declare(n, ShaderParameterType::Float));
  return std::make_shared<const Shader>(std::move(name), std::move(parameters));
}

// The table is built on the first call, once even if several threads arrive together. A caller
// shares ownership with it, so two finds of one name give the same object.
std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  // Made once and never changed: every material of a name shares its declaration.
  static const std::array<std::shared_ptr<const Shader>, 7> known{
      MakeDefault(),    MakeInteractable(), MakePlant(), MakePortalZone(), MakeFogSkeletal(), MakeHole(HoleShaders::Hole),
      MakeHole(HoleShaders::PortalHole)};
  for (const auto& shader : known)
    if (shader->Name() == name) return shader;
  return nullptr;
}

// Points into this shader's own list, so the shader must outlive the use of the pointer. If a
// number occurs twice, the first declared wins.
const ShaderParameter* Shader::Parameter(int32_t id) const {
  for (const auto& p : _parameters)
    if (p.Id == id) return &p;
  return nullptr;
}

}  // namespace Render
