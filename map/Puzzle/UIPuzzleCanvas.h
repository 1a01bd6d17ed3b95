#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class FieldReader;
}
namespace UI {
class Text;
}
namespace Game::Helpers::DevModeManager {
class DevModeManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::Puzzle {

// The puzzle screen's canvas: the chapter's title in the header and the screen's name on the board.
class UIPuzzleCanvas final : public Engine::Component, public Context::IInjectable {
 public:
  // Authored: the prefix of the chapter titles' keys, and the two texts.
  std::string _localKitPreffix = "ui.puzzle.name.";
  Engine::Handle<::UI::Text> _puzzleHeaderText;
  Engine::Handle<::UI::Text> _puzzleName;

  static void Load(UIPuzzleCanvas& canvas, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void Construct(Localization::LocalizationSystem& localizationSystem, Helpers::DevModeManager::DevModeManager* devModeManager,
                 Managers::SaveManager::ISaveManager& saveManager, ::UI::Text* puzzleHeaderText, ::UI::Text* puzzleName);
};

}  // namespace Game::UI::Puzzle
