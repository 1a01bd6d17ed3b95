#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class FieldReader;
}
namespace UI {
class Button;
}
namespace Game::Helpers::DevModeManager {
class DevModeManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::Buttons {

// Turns the puzzle screen to the next or the previous chapter's jigsaw (RightBumper, LeftBumper).
// Backward hides in the first chapter, Forward in the last and, outside developer mode, until the
// profile has reached the next chapter's levels.
class UIPuzzleChangeButton final : public Engine::Component, public Context::IInjectable {
 public:
  enum class eMode : int32_t { Forward = 0, Backward = 1 };

  struct Collaborators {
    Managers::SaveManager::ISaveManager& Saves;
    Managers::GameManager::IGameManager& GameManager;
    DI::SignalBus& Bus;
    Helpers::DevModeManager::DevModeManager* DevMode = nullptr;  // none: developer mode off
    Managers::LevelCompletedManager::LevelCompletedManager& Records;
    const Managers::GameManager::IGameSettingsProvider& Settings;
    GamepadIcon* Gamepad = nullptr;
  };

  // Authored: the button (none: the one on this object) and which way it turns.
  Engine::Handle<::UI::Button> Button;
  eMode Mode = eMode::Forward;

  static void Load(UIPuzzleChangeButton& button, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& collaborators);
  void OnDestroyed() override;

  void OnButtonClick();
  // Shows or hides the button for the current chapter and the profile's progress.
  void UpdateVisibility();
  bool IsShown() const;

 private:
  void NextMap(int chapter);

  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::LevelCompletedManager::LevelCompletedManager* _levelCompletedManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* _settings = nullptr;
  bool _devModeFlag = false;
  std::string _profileName;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
