/*
 * Moves the puzzle cursor by the gamepad stick and carries a jigsaw piece along with it. Signals
 * set the state: attaching or disconnecting a pad shows or hides the cursor, a press on a piece
 * stores it with its offset, and a release drops it. Tick then uses that state once per update,
 * first placing the carried piece, then moving the cursor, then working out where the next step
 * starts. Construct must come first, as it sets the cursor object and the subscriptions.
 */
#include "map/Puzzle/GamepadPuzzleCursor.h"

#include <algorithm>

#include "frame/Cameras/MainCamera.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/GamepadRaycastSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "map/Puzzle/JigsawPart.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/gamepad/GamepadDevice.h"
#include "platform/gamepad/GamepadSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Settings {

namespace {
namespace Input = Managers::InputManager::Signals;
using Managers::GamepadInputManager::PlayerActionTypes;
}  // namespace

void GamepadPuzzleCursor::Load(GamepadPuzzleCursor& cursor, const Engine::FieldReader& fields) {
  cursor._sensitivity = fields.Float("_sensitivity", cursor._sensitivity);
}

void GamepadPuzzleCursor::Construct(DI::Resolver& r) {
  Render::Camera* camera = nullptr;
  // The camera, engine and pads are optional: without camera or engine the cursor is not held to
  // the screen, and without pads the stick reads as zero.
  if (auto* mainCamera = r.TryResolve<Managers::CameraManager::MainCamera>()) camera = mainCamera->GetView();
  Construct({r.Resolve<DI::SignalBus>(), r.Resolve<Managers::PuzzleManager::PuzzleManager>(), camera,
             r.TryResolve<Engine::Engine>(), r.TryResolve<Gamepad::GamepadSystem>()});
}

void GamepadPuzzleCursor::Construct(const Collaborators& c) {
  _signalBus = &c.Bus;
  _puzzleManager = &c.Puzzles;
  _camera = c.Camera;
  _screen = c.Screen;
  _pads = c.Pads;
  _cursor = &GetGameObject();
  // Needs _cursor from the line above, since Show switches that object's sprite.
  Show(_puzzleManager->IsCursorEnabled);
  Initialize();
}

void GamepadPuzzleCursor::Initialize() {
  // Dropping the old subscriptions first keeps a second call from handling the same signal twice.
  _subscriptions.clear();
  _subscriptions.push_back(
      _signalBus->Subscribe<Input::InputKeyDownSignal>([this](const Input::InputKeyDownSignal& s) { OnInputDown(s); }));
  _subscriptions.push_back(_signalBus->Subscribe<Input::InputPreUpSignal>([this] { OnInputUp(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Input::GamepadIsAtachedSignal>([this] { Show(true); }));
  _subscriptions.push_back(_signalBus->Subscribe<Input::GamepadDisconnectSignal>([this] { Show(false); }));
  _subscriptions.push_back(
      _signalBus->Subscribe<Input::InputPreDownSignal>([this](const Input::InputPreDownSignal& s) { OnInputPreDown(s); }));
}

void GamepadPuzzleCursor::Dispose() { _subscriptions.clear(); }

// Only the sprite is switched, not the object, so the component can still hear the signal that
// shows it again.
void GamepadPuzzleCursor::Show(bool active) {
  _isActive = active;
  if (auto* sprite = _cursor ? _cursor->Get<Render::SpriteRenderer>() : nullptr) sprite->SetEnabled(active);
}

void GamepadPuzzleCursor::OnInputDown(const Input::InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Accept) return;
  const Engine::Vec3 p = _cursor->Position();
  // Nothing is picked here. A piece is taken only when an InputPreDownSignal arrives with that
  // piece as its target.
  _signalBus->Fire(Input::GamepadRaycastSignal{{p.x, p.y}});
}

void GamepadPuzzleCursor::OnInputPreDown(const Input::InputPreDownSignal& signal) {
  Engine::GameObject* object = signal.Target.Get();
  auto* piece = object ? object->Get<Puzzle::JigsawPart>() : nullptr;
  if (!piece) return;
  _puzzlePart = piece;
  // Keeps the grip: with the cursor at x 5 and the piece at x 3 the offset is 2, so a cursor at 6
  // puts the piece at 4 instead of jumping it under the cursor.
  _offset = _cursor->Position() - object->Position();
}

void GamepadPuzzleCursor::OnInputUp() { _puzzlePart = {}; }

void GamepadPuzzleCursor::Tick() {
  if (!_isActive) return;
  // Runs before the cursor moves, so the piece goes to the place the cursor reached on the
  // previous tick.
  if (auto* piece = _puzzlePart.Get()) piece->UpdatePosition(_cursor->Position() - _offset);
  // Once SetDirection has been called the pads are no longer read, as nothing clears the flag.
  if (!_hasOwnDirection) {
    const Gamepad::GamepadDevice* device = _pads ? _pads->ActiveDevice() : nullptr;
    _direction = device ? device->Direction() : Engine::Vec2{};
  }
  _inputDirection = Engine::Vec3{_direction.x, _direction.y, 0} * StickStep;
  // The step starts from _startPos, not from the object's own position. With the stick fully right
  // (x 1) and a sensitivity of 2, one tick adds 1 * 0.2 * 2 = 0.4 to x.
  const Engine::Vec3 position = _startPos + _inputDirection * _sensitivity;
  _cursor->SetPosition(position);
  _startPos = position;
  Render::Camera* camera = _camera.Get();
  if (!camera || !_screen) return;
  // The cursor stays on screen and out of its top fifth; it lands there on the next frame.
  const Engine::ScreenSize screen = _screen->Screen();
  Engine::Vec2 point = camera->WorldToScreen(position, screen);
  point.x = std::clamp(point.x, 0.0f, static_cast<float>(screen.Width));
  point.y = std::clamp(point.y, 0.0f, Puzzle::JigsawPart::TopLimit * static_cast<float>(screen.Height));
  Engine::Vec3 back = camera->ScreenToWorld(point, screen);
  // A screen point has no depth of its own, so the cursor's z is put back.
  back.z = position.z;
  _startPos = back;
}

}  // namespace Game::Entities::Settings
