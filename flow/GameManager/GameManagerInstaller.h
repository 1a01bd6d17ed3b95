#pragma once
#include "flow/GameManager/GameManager.h"
#include "flow/GameManager/States/BoosterApplyingState.h"
#include "flow/GameManager/States/GameOverState.h"
#include "flow/GameManager/States/LevelLoadingState.h"
#include "flow/GameManager/States/PreGameplayState.h"
#include "flow/GameManager/States/VictoryState.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::GameManager {

// Composes the game-state machine in its scope: the signal bus and the application-wide signals,
// GameManager on its own object, the state factories and their authored settings.
class GameManagerInstaller final : public DI::Installer {
 public:
  // The authored values of the states that have any.
  struct GameStateSettings {
    States::GameOverState::Settings GameOverState;
    States::PreGameplayState::Settings PreGameplayState;
    States::VictoryState::Settings VictoryState;
    States::LevelLoadingState::Settings LevelLoadingState;
    States::BoosterApplyingState::Settings BoosterApplyingState;  // not bound
    // "GameOverState", "VictoryState" and "LevelLoadingState"; the others have nothing authored.
    static const Engine::FieldTable<GameStateSettings>& Fields();
  };
  struct Settings {
    GameManager::GameSettings GameSettings;
    GameStateSettings GameStatesSettings;
    static const Engine::FieldTable<Settings>& Fields();
  };

  GameManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "GameSettings" {MaxLevel, ChapterCount, ChapterLength, FirstBonusLevel,
  // LastBonusLevel, YurnBonusLevel}, "GameStatesSettings" {"GameOverState": {WaitingTime},
  // "VictoryState": {WaitingTime}, "LevelLoadingState": {CountHint}}.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GameManager
