#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "workers/AlignManager/MapEntity.h"

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class SpriteRenderer;
}
namespace Skeleton {
class SkeletalView;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::Entities::Environment {

// A pterodactyl crossing the sky now and then: it waits a while, then flies in a straight line from
// one border of the scene to the other, always the same way. It holds still while the game is
// paused, except on the briefing and the win screen.
class Pterodactyl : public MapEntity {
 public:
  enum class EDirection : int32_t { Left = 0, Right = 1 };
  enum class EState : int32_t { Stay = 0, Fly = 1 };
  struct Settings {
    float Time1 = 5;  // seconds of waiting between two flights, drawn between the two
    float Time2 = 10;
    // Each border is the segment between its two points.
    Engine::Vec3 LeftBorder1{-12, 4, 0};
    Engine::Vec3 LeftBorder2{-12, -4, 0};
    Engine::Vec3 RightBorder1{12, 4, 0};
    Engine::Vec3 RightBorder2{12, -4, 0};
    float GetRandomTime(Engine::IRandom& random) const;
    Engine::Vec3 GetPointOnLeftBorder(Engine::IRandom& random) const;
    Engine::Vec3 GetPointOnRightBorder(Engine::IRandom& random) const;
    static const Engine::FieldTable<Settings>& Fields();
  };
  static constexpr float Epsilon = 0.1f;

  EDirection Direction = EDirection::Left;
  Settings Setting;
  float Speed = 15;

  Pterodactyl();
  ~Pterodactyl() override;

  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game,
                 Render::SpriteRenderer* spriteRenderer, Skeleton::SkeletalView* skeletalAnimation,
                 Engine::IRandom* random);
  void OnStart() override;
  void Update() override;
  void Tick() override;

  EState GetState() const { return _state; }
  float CurrentTime() const { return _currentTime; }
  Engine::Vec3 StartPosition() const { return _startPosition; }
  Engine::Vec3 TargetPosition() const { return _targetPosition; }

  static const Engine::FieldTable<Pterodactyl>& Fields();

 private:
  void Stay();
  void Fly();

  Managers::GameManager::GamePauseManager* _pause = nullptr;
  const Managers::GameManager::IGameManager* _game = nullptr;
  Render::SpriteRenderer* _spriteRenderer = nullptr;
  Skeleton::SkeletalView* _skeletalAnimation = nullptr;
  Game::Helpers::RandomSource _random;
  EState _state = EState::Stay;
  float _currentTime = 0;
  Engine::Vec3 _startPosition;
  Engine::Vec3 _targetPosition;
};

}  // namespace Game::Entities::Environment
