#pragma once
#include "platform/core/Component.h"

namespace Engine {
class Engine;
}

namespace Game::UI {

// Beside a canvas scaler: adapts the canvas's reference height to the screen's aspect ratio once,
// when it is created (1080 at 4:3, 940 at 16:9 and wider, a straight line between, and beyond 1080
// for screens narrower than 4:3).
class CanvasAligner final : public Engine::Component {
 public:
  explicit CanvasAligner(const Engine::Engine& engine) : _engine(engine) {}
  // The reference height for a screen of this aspect ratio (width / height).
  float HeightFor(float aspect) const;
  void OnCreated() override;

  float _y4_3 = 1080;
  float _y16_9 = 940;
  float _4_3 = 1.3333334f;
  float _16_9 = 1.7777778f;

 private:
  const Engine::Engine& _engine;
};

}  // namespace Game::UI
