#pragma once
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace Engine {
class ITime;
}
namespace UI {
class CanvasGroup;
}

namespace Game::Managers::FadeManager {

// The full-screen overlay that covers scene switches. It blocks input whenever it is not fully
// transparent.
class FadeManager final : public DI::IInitializable, public DI::ITickable {
 public:
  // Shows alpha 0 at once.
  FadeManager(Engine::Handle<::UI::CanvasGroup> group, int32_t fadeSpeed, const Engine::ITime& time);

  // The new target; the overlay moves above its siblings so it is drawn over them.
  void SetAlpha(float alpha);
  // The overlay's alpha is (approximately) the target.
  bool IsFadeCompleted() const;
  // Moves the alpha towards the target by at most frame time × speed.
  void Tick() override;
  void Initialize() override {}

  float TargetAlpha() const { return _currentAlpha; }

 private:
  void Show(float alpha);

  Engine::Handle<::UI::CanvasGroup> _group;
  int32_t _fadeSpeed;
  const Engine::ITime& _time;
  float _currentAlpha = 0;
};

}  // namespace Game::Managers::FadeManager
