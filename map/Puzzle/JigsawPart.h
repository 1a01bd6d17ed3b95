#pragma once
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class FieldReader;
}  // namespace Engine
namespace Render {
class Camera;
}
namespace Game::Helpers::DevModeManager {
class DevModeManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
struct GameSettings;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager {
class IInputManager;
namespace Signals {
struct InputPreDownSignal;
struct InputPreUpSignal;
}  // namespace Signals
}  // namespace Game::Managers::InputManager
namespace Game::Managers::PuzzleManager {
class PuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Entities::Puzzle {

class JigsawPartSlot;

// One piece of a chapter's jigsaw on the puzzle screen. Its object is named "<chapter>_<index>"
// (the name is the piece's identity in the saves) and carries a sprite and a collider; its children
// hold one slot marker per neighbour. Pieces that hang together form a group and move as one.
class JigsawPart final : public Engine::Component, public Context::IInjectable {
 public:
  // Pieces per chapter, and the level of chapter 4's first piece before the bonus levels are skipped.
  static constexpr int PiecesPerChapter = 15;
  static constexpr int FifthChapterBase = 61;
  // A marker nearer than this (x and y) to its neighbour's origin snaps.
  static constexpr float SnapDistance = 1.0f;
  // Ranks of depth given by MoveUp: i × step − base.
  static constexpr float DepthStep = 0.1f;
  static constexpr float DepthBase = 10.0f;
  // No piece rests above this share of the screen's height.
  static constexpr float TopLimit = 0.8f;

  struct Collaborators {
    Managers::GameManager::IGameManager* GameManager = nullptr;
    Helpers::DevModeManager::DevModeManager* DevMode = nullptr;  // held, not asked
    Managers::SaveManager::ISaveManager& Saves;
    DI::SignalBus& Bus;
    Managers::InputManager::IInputManager& Input;
    Managers::PuzzleManager::PuzzleManager& Puzzles;
    const Managers::GameManager::GameSettings& Settings;
    // The world camera and the screen it draws on; none keeps pieces where they are dropped.
    Render::Camera* Camera = nullptr;
    const Engine::Engine* Screen = nullptr;
  };

  JigsawPart();
  ~JigsawPart() override;

  // Authored: the piece's place in the finished picture.
  Engine::Vec3 DefaultPosition;
  // The other pieces of its group; every member lists all the others.
  std::vector<JigsawPart*> Group;

  static void Load(JigsawPart& part, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& collaborators);
  // Reads the name, hides a piece not yet found and puts the others where they were left.
  void Initialization();
  void OnDestroyed() override;
  void Dispose();

  void OnInputDown(const Managers::InputManager::Signals::InputPreDownSignal& signal);
  void OnInputUp(const Managers::InputManager::Signals::InputPreUpSignal& signal);
  // Brings the piece and its group in front of every other piece.
  void MoveUp();
  // Moves the piece to `position`, its group by the same step.
  void UpdatePosition(Engine::Vec3 position);
  // Pulls a piece dropped off screen (or into the top fifth) back inside, with its group.
  void AlignToScreen();
  // Snaps the piece onto each neighbour whose place its marker is near, joining their groups.
  void Check();
  // Checks the piece, then every member of its group, then whether the jigsaw is whole.
  void CheckGroup();
  void CheckWin();
  Engine::Routine WinCoroutine();

  int Chapter() const { return _chapter; }
  int Level() const { return _level; }
  bool IsDragging() const { return _isDragging; }
  // The level whose piece `name` ("<chapter>_<index>") is; false for a name of another form.
  static bool LevelOf(const std::string& name, const Managers::GameManager::GameSettings& settings, int& chapter,
                      int& level);

 private:
  void LoadStored();
  void Save();
  void SaveAll();
  void SetDefaultPosition();
  void Finish();
  Engine::Routine _Drag();
  std::vector<JigsawPart*> ActivePieces() const;
  bool InGroup(const JigsawPart* part) const;
  void Merge(JigsawPart& neighbour);

  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Helpers::DevModeManager::DevModeManager* _devModeManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::InputManager::IInputManager* _inputManager = nullptr;
  Managers::PuzzleManager::PuzzleManager* _puzzleManager = nullptr;
  const Managers::GameManager::GameSettings* _settings = nullptr;
  Engine::Handle<Render::Camera> _camera;
  const Engine::Engine* _screen = nullptr;
  int _chapter = 0;
  int _level = 0;
  std::string _profileName;
  bool _isDragging = false;
  Engine::RoutineHandle _drag;
  Engine::RoutineHandle _win;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Puzzle
