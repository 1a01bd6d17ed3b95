#pragma once
#include "platform/core/Routine.h"

namespace Engine {
class Component;
}

namespace Game::Helpers {

// The highlight sweeps: a shine that runs across sprites and interface images through the
// parameters of their highlight material. Only materials whose shader reads "_HighlightTexture"
// take part; a renderer without a material is left alone. Each sweep is a routine on the behaviour
// that starts it and ends with it.
class Extensions {
 public:
  static constexpr const char* HighlightTexture = "_HighlightTexture";
  static constexpr const char* SpriteBounds = "_SpriteBounds";
  static constexpr const char* HighlightVisibility = "_HighlightVisibility";
  static constexpr const char* HighlightU = "_HighlightU";
  static constexpr const char* HighlightV = "_HighlightV";

  // Over the sprite renderers of the behaviour's object and its children, each with its own copy of
  // its material: after one frame, a sweep of 1 s of frame time, its strength and travel scaled by
  // `multiplier`; the last values stay.
  static Engine::RoutineHandle AnimateShaderHighlight(Engine::Component& behaviour, float multiplier);
  // Gives each interface image under the behaviour its own copy of its material, its sprite's
  // bounds, and the highlight hidden at its start.
  static void UIShaderHighlightInitialize(Engine::Component& behaviour);
  // Over the interface images under the behaviour: after one frame, a sweep of about 1.67 s of
  // frame time that ends with the highlight hidden.
  static Engine::RoutineHandle AnimateUIShaderHighlight(Engine::Component& behaviour);
};

}  // namespace Game::Helpers
