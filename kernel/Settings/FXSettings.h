#pragma once
#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// The effects of a stage or an item: where they anchor (an offset from its position) and which
// effect plays when its work finishes, starts, beats and when the hammer is applied.
struct FXSettings {
  Engine::Vec3 Position;
  Engine::Prefab OnFinished;
  Engine::Prefab OnStarted;
  Engine::Prefab OnProcessed;
  Engine::Prefab OnBonusApplyed;
  // A pause length that the stage reports.
  float PauseEffect = 0;

  // "Position", "OnFinished", "OnStarted", "OnProcessed", "OnBonusApplyed" (templates),
  // "PauseEffect".
  static const Engine::FieldTable<FXSettings>& Fields();
};

}  // namespace Game::Entities::Settings
