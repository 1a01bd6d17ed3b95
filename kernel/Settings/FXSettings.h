#pragma once
#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Where a state's effects appear (an offset from the state's position), the effects played when
// work finishes, starts, on each work beat and when the hammer is applied, and a pause length the
// state reports.
struct FXSettings {
  Engine::Vec3 Position;
  Engine::Prefab OnFinished;
  Engine::Prefab OnStarted;
  Engine::Prefab OnProcessed;
  Engine::Prefab OnBonusApplyed;
  float PauseEffect = 0;

  // "Position", "OnFinished", "OnStarted", "OnProcessed", "OnBonusApplyed", "PauseEffect".
  static const Engine::FieldTable<FXSettings>& Fields();

  // Authoring check: an effect plays the particle systems of its template, so a template is
  // playable when it is empty (no effect) or carries a particle system on its root or below. One
  // without would sit in the level doing nothing until stopped.
  static bool CheckTemplateHasFXPlayable(const Engine::Prefab& effectTemplate);
};

}  // namespace Game::Entities::Settings
