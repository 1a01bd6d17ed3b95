/*
 * Moves a four-cornered frame onto the focused object and fades it in and out as signals arrive. A
 * new target comes through ChooseTarget, which stops the old target's flashing, moves the frame,
 * lays out the corners and starts the endless breathing. The fades share one tween handle and also
 * switch the target's flashing, so showing the frame and flashing the object mostly go together.
 * Positions pass through OnCanvas, because the frame may sit on a canvas that is not in world
 * space.
 */
#include "objects/Handlers/GamepadTargetHandler.h"

#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IGamepadTargetState.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Settings/GamepadTargetSettings.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Game::Entities::Interactable::Handlers {

namespace {

namespace InputSignals = Managers::InputManager::Signals;
using Managers::GameManager::GameState;

// One frame at the game's 60 frames a second, then a tenth of a second.
constexpr float FadeInDelaySeconds = 1.0f / 60.0f + 0.1f;

// Signals the bus does not declare are skipped, so the frame also works where some of them are
// absent. The subscription is kept in the list, whose clearing ends it.
template <typename S, typename F>
void Listen(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F handler) {
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::move(handler)));
}

}  // namespace

void GamepadTargetHandler::Construct(DI::Resolver& resolver) {
  _signalBus = resolver.TryResolve<DI::SignalBus>();
  Engine::GameObject& frame = GetGameObject();
  _canvasGroup = frame.Get<::UI::CanvasGroup>();
  _leftUpCorner = frame.Find("LeftUpCorner");
  _rightUpCorner = frame.Find("RightUpCorner");
  _leftDownCorner = frame.Find("LeftDownCorner");
  _rightDownCorner = frame.Find("RightDownCorner");
  // Without a bus nothing could drive the frame, so neither the fade nor the gamepad question
  // follows.
  if (!_signalBus) return;
  DI::SignalBus& bus = *_signalBus;
  Listen<InputSignals::GameobjectAvailableSignal>(bus, _subscriptions, [this](const InputSignals::GameobjectAvailableSignal& s) {
    ChooseTarget(s.Target.Get());
  });
  Listen<InputSignals::GamepadIsAtachedSignal>(bus, _subscriptions, [this] { FadeIn(); });
  Listen<InputSignals::GamepadDisconnectSignal>(bus, _subscriptions, [this] { FadeOut(); });
  Listen<Managers::GameManager::Signals::GameStateChangedSignal>(
      bus, _subscriptions, [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        if (s.OldGameState == GameState::Gameplay) FadeOut();
      });
  FadeOut();
  // Asked last: the handlers must already be subscribed to hear an answer, and a FadeIn it brings
  // must come after the FadeOut above, not be undone by it.
  bus.FireIfDeclared(InputSignals::CheckGamepadSignal{});
}

// The handlers capture this object, so they must be gone before it is.
void GamepadTargetHandler::OnDestroyed() {
  // The breathing and the fades are the frame's: they end with it.
  _subscriptions.clear();
}

// Looked up afresh on each call, so it follows the controller's present stage. Gives null when the
// target is gone, has no controller, or its state is no gamepad target.
IGamepadTargetState* GamepadTargetHandler::TargetState() const {
  Engine::GameObject* target = _currentTarget.Get();
  if (!target) return nullptr;
  auto* controller = target->Get<IStateController>();
  IState* state = controller ? controller->GetCurrentState() : nullptr;
  return dynamic_cast<IGamepadTargetState*>(state);
}

void GamepadTargetHandler::FadeIn() {
  // The flashing comes before the early return, so it works even without a canvas group to fade.
  if (IGamepadTargetState* state = TargetState()) state->StartFlashig();
  if (!_canvasGroup || !_tweens) return;
  _canvasGroup->SetAlpha(0.0f);
  _fade.Complete(true);
  _fade = Tween::ToFloat(*_tweens, *_canvasGroup, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, FadeSeconds);
  // The frame is fully visible about 0.42 seconds after the call: 0.117 of delay and 0.3 of fade.
  _fade.SetDelay(FadeInDelaySeconds);
}

void GamepadTargetHandler::FadeOut() {
  if (IGamepadTargetState* state = TargetState()) state->StopFlashig();
  if (!_canvasGroup || !_tweens) return;
  // The earlier fade is finished first, so that two tweens do not drive the same alpha.
  _fade.Complete(true);
  _fade = Tween::ToFloat(*_tweens, *_canvasGroup, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, FadeSeconds);
}

void GamepadTargetHandler::ChooseTarget(Engine::GameObject* target) {
  // Choosing the same target again changes nothing: the corners are not laid out anew and the fade
  // does not restart.
  if (target == _currentTarget.Get()) return;
  // Must run before _currentTarget is replaced, as TargetState reads it; later the old object
  // would keep flashing.
  if (IGamepadTargetState* state = TargetState()) state->StopFlashig();
  _currentTarget = Engine::Handle<Engine::GameObject>(target);
  if (!target) {
    FadeOut();
    return;
  }
  Engine::GameObject& frame = GetGameObject();
  // The frame moves before its corners are placed, because they are its children and would be
  // carried along with it.
  frame.SetPosition(OnCanvas(target->Position()));
  SetCornersPosition();
  // FadeIn has usually started the flashing already, but a target that wants no frame went through
  // FadeOut, which stopped it; this starts it again.
  if (IGamepadTargetState* state = TargetState()) state->StartFlashig();
  if (!_bordersSequence.IsActive() && _tweens) {
    // Made on the first target and kept for the rest of the level.
    _bordersSequence = _tweens->CreateSequence();
    // Half a second up to 0.55 and half a second back to 0.5. Ending on the resting scale lets the
    // loop restart without a jump, and the corners swing out by a tenth.
    _bordersSequence
        .Append(Tween::ToVec3(*_tweens, frame, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                              {0.55f, 0.55f, 0.55f}, 0.5f))
        .Append(Tween::ToVec3(*_tweens, frame, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                              {0.5f, 0.5f, 0.5f}, 0.5f));
    _bordersSequence.SetLoops(-1, Tween::LoopType::Restart);
    _bordersSequence.SetTarget(Engine::Handle<Engine::Object>(&frame));
  }
}

void GamepadTargetHandler::SetCornersPosition() {
  // The resting scale is set before the corners are placed, since a later change of the frame's
  // scale would shift them.
  GetGameObject().SetLocalScale({0.5f, 0.5f, 0.5f});
  Engine::GameObject* target = _currentTarget.Get();
  if (!target) {
    FadeOut();
    return;
  }
  _currentTargetState = TargetState();
  _gamepadTargetSettings = _currentTargetState ? _currentTargetState->GetGamepadTargetSetting() : nullptr;
  FadeIn();
  const Engine::Vec3 at = target->Position();
  if (const Settings::GamepadTargetSettings* settings = _gamepadTargetSettings) {
    // A state whose lower corners are both at zero wants no frame, but keeps its corners.
    if (settings->DownLeftPosition == Engine::Vec3{} && settings->DownRightPosition == Engine::Vec3{}) FadeOut();
    // The authored positions are offsets from the target: (1, 2, 0) on a target at (3, 4, 0) puts
    // the corner at (4, 6, 0) before the canvas conversion.
    PlaceCorner(_rightUpCorner, at + settings->UpRightPosition);
    PlaceCorner(_leftUpCorner, at + settings->UpLeftPosition);
    PlaceCorner(_rightDownCorner, at + settings->DownRightPosition);
    PlaceCorner(_leftDownCorner, at + settings->DownLeftPosition);
    return;
  }
  // A square around the target: at (2, 3) the upper right corner goes to (2.6, 3.6) and the lower
  // left to (1.4, 2.4).
  const float d = DefaultCornerOffset;
  PlaceCorner(_rightUpCorner, at + Engine::Vec3{d, d, 0});
  PlaceCorner(_leftUpCorner, at + Engine::Vec3{-d, d, 0});
  PlaceCorner(_rightDownCorner, at + Engine::Vec3{d, -d, 0});
  PlaceCorner(_leftDownCorner, at + Engine::Vec3{-d, -d, 0});
}

// A corner child that was not found is skipped, and the others are still placed.
void GamepadTargetHandler::PlaceCorner(Engine::GameObject* corner, Engine::Vec3 world) {
  if (corner) corner->SetPosition(OnCanvas(world));
}

// Goes from the level to the screen through the main camera, then from the screen to the canvas,
// keeping the frame's own depth. With no canvas, a world-space canvas or no main camera, the point
// is returned unchanged.
Engine::Vec3 GamepadTargetHandler::OnCanvas(Engine::Vec3 world) const {
  auto* canvas = GetGameObject().GetInParent<::UI::Canvas>();
  if (!canvas || canvas->GetRenderMode() == ::UI::RenderMode::WorldSpace) return world;
  Render::Camera* camera = Render::Camera::Main(GetGameObject().GetWorld());
  if (!camera) return world;
  const Engine::Vec2 screen = camera->WorldToScreen(world, canvas->Screen());
  const Engine::Vec2 onCanvas = canvas->ScreenToWorld(screen);
  return {onCanvas.x, onCanvas.y, GetGameObject().Position().z};
}

}  // namespace Game::Entities::Interactable::Handlers
