#pragma once
#include <vector>

#include "effects/FXArrow/FXArrow.h"
#include "frame/Helpers/CustomMemoryPool.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/tween/Sequence.h"

namespace Tween {
class TweenSystem;
}

namespace Game::FX {

using FXArrowPool = Helpers::CustomMemoryPool<FXArrow>;
using FXPathDotPool = Helpers::CustomMemoryPool<FXPathDot>;

// Shows an arrow hopping twice over a point for 1.2 s, fading in and out, then puts it away.
class FXArrowManager final : public DI::IDisposable {
 public:
  static constexpr float JumpHeight = 0.3f;
  static constexpr int JumpCount = 2;
  static constexpr float JumpSeconds = 1.2f;

  FXArrowManager(FXArrowPool& arrowPool, Tween::TweenSystem& tweens) : _arrowPool(arrowPool), _tweens(tweens) {}

  void Show(Engine::Vec3 position);
  // The running arrows stop and go back to the pool while it is there.
  void Dispose() override;

  int ShownCount() const { return static_cast<int>(_shown.size()); }

 private:
  struct Shown {
    Engine::Handle<Engine::Component> Arrow;
    Tween::Sequence Sequence;
  };
  void Return(const Engine::Handle<Engine::Component>& arrow);

  FXArrowPool& _arrowPool;
  Tween::TweenSystem& _tweens;
  std::vector<Shown> _shown;
};

}  // namespace Game::FX
