#pragma once
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Worker::Cloud {

// The cloud's drawing: one pose, facing down, never mirrored; it shows no run or teleport effect.
class CloudView final : public Workers::WorkerView {
 public:
  // Records the direction; unless hidden, the one pose is on.
  void SetDirection(Workers::eDirection currentDirection) override;
  // Shown, it faces down; hidden, its pose is off.
  void SetVisibility(bool flag) override;

 protected:
  // The cloud is never mirrored.
  void SetHorizontalScale(float value) override;
  // Only "BottomRenderers".
  void Construct(DI::Resolver& resolver) override;

 private:
  RendererList _cloudBottomRenderers;
};

}  // namespace Game::Entities::Worker::Cloud
