#pragma once
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace DI {
class Resolver;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI {

// The active profile's total score over its completed levels, written once when it is made.
class ScoreUI final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::SaveManager::ISaveManager& saveManager,
                 Managers::LevelCompletedManager::LevelCompletedManager& levelCompleted,
                 Localization::LocalizationSystem& localization);

  // The object whose text shows the score.
  Engine::Handle<Engine::GameObject> ScoreText;
  // Authored as "ScoreText".
  static const Engine::FieldTable<ScoreUI>& Fields();
};

}  // namespace Game::UI
