#pragma once
#include "kernel/Helpers/RandomSource.h"
#include <cstdint>
#include <memory>

#include "workers/AlignManager/MapEntity.h"

namespace Engine {
class IRandom;
class ITime;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class Material;
class SpriteRenderer;
}  // namespace Render
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager

namespace Game::Entities::Environment {

// A plant swaying in the wind: its own material skews the sprite by sin(real time) × SkewAmount,
// one value a frame. It may start a little larger or smaller, tinted or mirrored, so that a bed of
// plants does not look stamped. It holds still while the game is paused, except on the briefing
// and the win screen.
class Plant : public MapEntity {
 public:

  float ScaleAmount = 1;
  float RndScaleAmount = 0;
  float RndColorAmount = 0;
  bool IsRndFlip = false;
  float SkewAmount = 2;

  Plant();
  ~Plant() override;

  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game,
                 Render::SpriteRenderer* spriteRenderer, Engine::IRandom* random);
  void OnStart() override;
  void Update() override;

  bool IsNull() const { return _isNull; }
  const std::shared_ptr<Render::Material>& GetMaterial() const { return _material; }

  static const Engine::FieldTable<Plant>& Fields();

 private:
  // The creation step: the random look and the material's sprite values.
  void Create();
  void Skew();
  static float SwayAt(double realtime);

  Managers::GameManager::GamePauseManager* _pause = nullptr;
  const Managers::GameManager::IGameManager* _game = nullptr;
  Render::SpriteRenderer* _spriteRenderer = nullptr;
  const Engine::ITime* _time = nullptr;
  Game::Helpers::RandomSource _random;
  std::shared_ptr<Render::Material> _material;
  bool _isNull = true;
  bool _isWaitingForSprite = false;
  // Where the material keeps the skew (see Render::ParameterValues::Set).
  uint32_t _skewHint = ~uint32_t{0};
};

}  // namespace Game::Entities::Environment
