#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class FieldReader;
}  // namespace Engine
namespace Gamepad {
class GamepadSystem;
}
namespace Render {
class Camera;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
struct InputPreDownSignal;
}  // namespace Game::Managers::InputManager::Signals
namespace Game::Managers::PuzzleManager {
class PuzzleManager;
}
namespace Game::Entities::Puzzle {
class JigsawPart;
}

namespace Game::Entities::Settings {

// The puzzle screen's pointer while a gamepad is attached: the stick moves it, Accept picks the
// piece under it and the piece follows it, one frame behind, until Accept is released.
class GamepadPuzzleCursor final : public Engine::Component, public Context::IInjectable {
 public:
  // The stick's reading is scaled by this before the sensitivity.
  static constexpr float StickStep = 0.2f;

  struct Collaborators {
    DI::SignalBus& Bus;
    Managers::PuzzleManager::PuzzleManager& Puzzles;
    // The world camera and its screen, for keeping the cursor on screen; the pads for the stick.
    Render::Camera* Camera = nullptr;
    const Engine::Engine* Screen = nullptr;
    const Gamepad::GamepadSystem* Pads = nullptr;
  };

  // Authored: multiplier of the cursor's speed.
  float _sensitivity = 1;

  static void Load(GamepadPuzzleCursor& cursor, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& collaborators);
  void Initialize();
  void Tick();
  void Dispose();
  void Update() override { Tick(); }
  void OnDestroyed() override { Dispose(); }

  bool IsActive() const { return _isActive; }
  Puzzle::JigsawPart* Carried() const { return _puzzlePart.Get(); }
  // The stick reading a test sets in place of the pads.
  void SetDirection(Engine::Vec2 direction) {
    _direction = direction;
    _hasOwnDirection = true;
  }

 private:
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnInputUp();
  void OnInputPreDown(const Managers::InputManager::Signals::InputPreDownSignal& signal);
  void Show(bool active);

  DI::SignalBus* _signalBus = nullptr;
  Managers::PuzzleManager::PuzzleManager* _puzzleManager = nullptr;
  const Engine::Engine* _screen = nullptr;
  const Gamepad::GamepadSystem* _pads = nullptr;
  Engine::GameObject* _cursor = nullptr;
  Engine::Handle<Render::Camera> _camera;
  bool _isActive = false;
  Engine::Handle<Puzzle::JigsawPart> _puzzlePart;
  Engine::Vec3 _offset;
  Engine::Vec3 _startPos;
  Engine::Vec2 _direction;
  Engine::Vec3 _inputDirection;
  bool _hasOwnDirection = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Entities::Settings
