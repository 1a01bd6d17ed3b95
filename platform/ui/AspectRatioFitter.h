#pragma once
#include "platform/core/Component.h"

namespace UI {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent };

// Keeps its element's width to height at a ratio: one side follows the other, or the element takes
// the largest size of that ratio inside its parent (centred on its anchors there).
class AspectRatioFitter final : public Engine::Component {
 public:
  AspectMode Mode() const { return _mode; }
  void SetMode(AspectMode mode);
  // Width divided by height.
  float AspectRatio() const { return _aspectRatio; }
  void SetAspectRatio(float ratio);

  void OnEnabled() override { Apply(); }
  // Sizes the element now; the setters call it.
  void Apply();

 private:
  AspectMode _mode = AspectMode::None;
  float _aspectRatio = 1;
};

}  // namespace UI
