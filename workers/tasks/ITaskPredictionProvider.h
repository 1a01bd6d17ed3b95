#pragma once

namespace Game::Managers::TaskManager {

// The tutorials switch the prediction window off (0) and back on (the authored one).
class ITaskPredictionProvider {
 public:
  virtual ~ITaskPredictionProvider() = default;
  virtual void EnablePrediction() = 0;
  virtual void DisablePrediction() = 0;
};

}  // namespace Game::Managers::TaskManager
