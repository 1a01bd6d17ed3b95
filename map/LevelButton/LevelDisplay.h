#pragma once
#include <cstdint>
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace UI {
class Text;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameSettingsProvider;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::LevelDisplay {

// The map's label of the stored current level ("Level 1.3"), or of the chapter's bonus level.
class LevelDisplay final : public Engine::Component, public Context::IInjectable {
 public:
  // None takes the text on this object.
  Engine::Handle<::UI::Text> Text;
  // Authored as "Text".
  static const Engine::FieldTable<LevelDisplay>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::SaveManager::ISaveManager& saveManager, const Localization::LocalizationSystem& localization,
                 const Managers::GameManager::IGameSettingsProvider& gameManager);

 private:
  const Managers::GameManager::IGameSettingsProvider* _gameManager = nullptr;
  int32_t _chapter = 0;
};

}  // namespace Game::UI::LevelDisplay
