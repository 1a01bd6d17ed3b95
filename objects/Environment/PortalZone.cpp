/*
 * Opens a growing hole in an overlay sprite through material parameters and destroys the overlay
 * when the time is up. Initialize takes the material and closes the hole, EffectStart places the
 * hole and starts the countdown, and Tick turns the time left into a width and height. Until
 * EffectStart has run, Tick does nothing.
 */
#include "objects/Environment/PortalZone.h"

#include "frame/Cameras/MainCamera.h"
#include "objects/Environment/EnvironmentPause.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Environment {

namespace {
constexpr int32_t Width = Render::PropertyToId("_Width");
constexpr int32_t Height = Render::PropertyToId("_Height");
constexpr int32_t Hole1 = Render::PropertyToId("_Hole1");
}  // namespace

const Engine::FieldTable<PortalZone>& PortalZone::Fields() {
  static const Engine::FieldTable<PortalZone> table{{"Timer", &PortalZone::Timer}};
  return table;
}

PortalZone::PortalZone() { Layer = Components::EVirtualLayer::Layer9; }
PortalZone::~PortalZone() = default;

void PortalZone::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>(), resolver.TryResolve<Render::SpriteRenderer>(),
            resolver.TryResolve<Managers::CameraManager::MainCamera>(), resolver.TryResolve<Engine::Engine>());
}

void PortalZone::Construct(Managers::GameManager::GamePauseManager* pause,
                           const Managers::GameManager::IGameManager* game, Render::SpriteRenderer* spriteRenderer,
                           Managers::CameraManager::MainCamera* mainCamera, const Engine::Engine* engine) {
  _pause = pause;
  _game = game;
  _spriteRenderer = spriteRenderer;
  _mainCamera = mainCamera;
  _engine = engine;
}

void PortalZone::Initialize() {
  MapEntity::Initialize();
  // A renderer on the zone's own object wins over the injected one, so this has to come before the
  // material is taken.
  if (auto* own = GetGameObject().Get<Render::SpriteRenderer>()) _spriteRenderer = own;
  if (_spriteRenderer) _material = _spriteRenderer->Materials().Own();
  if (_material) _material->SetFloat(Width, 0);
}

void PortalZone::EffectStart(Engine::Vec3 position) {
  // Calling this again before the end restarts the opening from the full Timer, at the new point.
  _timeout = Timer;
  Engine::Vec2 share{0.5f, 0.5f};
  Render::Camera* camera = _mainCamera ? _mainCamera->GetView() : nullptr;
  if (camera && _engine) {
    const Engine::ScreenSize screen = _engine->Screen();
    const Engine::Vec2 at = camera->WorldToScreen(position, screen);
    // The shader gets the point as a share of the screen, so pixel 480 of 1920 becomes 0.25. A
    // screen without a size would divide by zero and keeps the centre instead.
    if (screen.Width > 0 && screen.Height > 0)
      share = {at.x / static_cast<float>(screen.Width), at.y / static_cast<float>(screen.Height)};
  }
  if (_material) _material->SetVector(Hole1, {share.x, share.y, 0, 0});
  _isStart = true;
}

void PortalZone::Tick() {
  // Passing false means the briefing holds the opening too, unlike the sway of a plant.
  // _isDestroyed keeps a later tick from destroying the object twice.
  if (!_isStart || _isDestroyed || IsHeldByPause(_pause, _game, false)) return;
  // With Timer 2 and 0.5 seconds left, the width is (1 - 0.25) * 1.2 = 0.9 and the height 0.9 *
  // 1.25 = 1.125.
  _timeout -= GetGameObject().GetWorld().Time().DeltaTime();
  // A timer of 0 or less is refused where the level is built; here it opens at once.
  const float w = (Timer > 0 ? 1 - _timeout / Timer : 1) * WidthAtEnd;
  if (_material) {
    _material->SetFloat(Width, w);
    _material->SetFloat(Height, w * HeightPerWidth);
  }
  // The test is strict, so a countdown that lands on exactly 0 shows the full hole for one more
  // tick.
  if (_timeout < 0) {
    _isDestroyed = true;
    GetGameObject().GetWorld().Destroy(GetGameObject());
  }
}

}  // namespace Game::Entities::Environment
