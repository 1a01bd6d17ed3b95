#pragma once
#include <memory>

#include "kernel/Producers/IEnvironmentEffect.h"
#include "workers/AlignManager/MapEntity.h"

namespace Engine {
class Engine;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class Material;
class SpriteRenderer;
}  // namespace Render
namespace Game::Managers::CameraManager {
class MainCamera;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::Entities::Environment {

// An overlay whose own material cuts a hole that grows around the screen point of a reached goal
// over Timer seconds; then the overlay goes. The opening waits while the game is paused, except on
// the win screen.
class PortalZone : public MapEntity, public Interactable::Interfaces::IEnvironmentEffect {
 public:
  // The hole's width at the end of the opening; its height is this times HeightPerWidth.
  static constexpr float WidthAtEnd = 1.2f;
  static constexpr float HeightPerWidth = 1.25f;

  float Timer = 2;

  PortalZone();
  ~PortalZone() override;

  void Construct(DI::Resolver& resolver) override;
  // `engine` gives the screen size; without the camera or the engine the hole opens at the centre.
  void Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game,
                 Render::SpriteRenderer* spriteRenderer, Managers::CameraManager::MainCamera* mainCamera,
                 const Engine::Engine* engine);
  // Depth sorting, then its own material with a closed hole.
  void Initialize() override;
  void Tick() override;
  void EffectStart(Engine::Vec3 position) override;

  bool IsStarted() const { return _isStart; }
  float Timeout() const { return _timeout; }
  const std::shared_ptr<Render::Material>& GetMaterial() const { return _material; }

  static const Engine::FieldTable<PortalZone>& Fields();

 private:
  Managers::GameManager::GamePauseManager* _pause = nullptr;
  const Managers::GameManager::IGameManager* _game = nullptr;
  Render::SpriteRenderer* _spriteRenderer = nullptr;
  Managers::CameraManager::MainCamera* _mainCamera = nullptr;
  const Engine::Engine* _engine = nullptr;
  std::shared_ptr<Render::Material> _material;
  float _timeout = 0;
  bool _isStart = false;
  bool _isDestroyed = false;
};

}  // namespace Game::Entities::Environment
