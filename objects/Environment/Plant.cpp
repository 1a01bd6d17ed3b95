#include "objects/Environment/Plant.h"

#include <cmath>

#include "objects/Environment/EnvironmentPause.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Entities::Environment {

namespace {
constexpr int32_t SkewParameter = Render::PropertyToId("_Skew");
constexpr int32_t SkewHeight = Render::PropertyToId("_SkewHeight");
constexpr int32_t SpriteBounds = Render::PropertyToId("_SpriteBounds");
}  // namespace

const Engine::FieldTable<Plant>& Plant::Fields() {
  static const Engine::FieldTable<Plant> table{
      {"ScaleAmount", &Plant::ScaleAmount}, {"RndScaleAmount", &Plant::RndScaleAmount},
      {"RndColorAmount", &Plant::RndColorAmount}, {"IsRndFlip", &Plant::IsRndFlip},
      {"SkewAmount", &Plant::SkewAmount}};
  return table;
}

Plant::Plant() = default;
Plant::~Plant() = default;

void Plant::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>(), resolver.TryResolve<Render::SpriteRenderer>(),
            resolver.TryResolve<Engine::IRandom>());
}

void Plant::Construct(Managers::GameManager::GamePauseManager* pause, const Managers::GameManager::IGameManager* game,
                      Render::SpriteRenderer* spriteRenderer, Engine::IRandom* random) {
  _pause = pause;
  _game = game;
  _spriteRenderer = spriteRenderer;
  _random.Set(random);
}

void Plant::OnStart() {
  // The renderer on the plant's own object wins over the one its installer found below it.
  if (auto* own = GetGameObject().Get<Render::SpriteRenderer>()) _spriteRenderer = own;
  Create();
}

void Plant::Create() {
  const Render::Sprite* sprite = _spriteRenderer ? _spriteRenderer->GetSprite().get() : nullptr;
  // A sprite of an atlas is bound when it is first drawn: the plant starts once it is there.
  _isWaitingForSprite = !sprite && _spriteRenderer && _spriteRenderer->AtlasSprite().has_value();
  _isNull = !sprite || !sprite->GetTexture();
  if (_isNull) return;
  if (RndColorAmount > 0) {
    const float r = _random.Get().RangeFloat(1 - RndColorAmount, 1);
    const float g = _random.Get().RangeFloat(1 - RndColorAmount, 1);
    const float b = _random.Get().RangeFloat(1 - RndColorAmount, 1);
    _spriteRenderer->SetColor({r, g, b, 1});
  }
  if (RndScaleAmount > 0) {
    const float f = _random.Get().RangeFloat(ScaleAmount - RndScaleAmount / 2, ScaleAmount + RndScaleAmount / 2);
    const float x = IsRndFlip && _random.Get().RangeFloat(0, 1) < 0.5f ? -f : f;
    GetGameObject().SetLocalScale({x, f, f});
  }
  _material = _spriteRenderer->Materials().Own();
  if (!_material) {
    _isNull = true;
    return;
  }
  const auto& texture = *sprite->GetTexture();
  const float width = static_cast<float>(texture.Width());
  const float height = static_cast<float>(texture.Height());
  const Engine::Rect rect = sprite->TextureRect();
  // The pivot in texture pixels, over the texture's height: where the stem stays put.
  _material->SetFloat(SkewHeight, height > 0 ? sprite->Pivot().y * rect.height / height : 0);
  if (width > 0 && height > 0)
    _material->SetVector(SpriteBounds, {rect.x / width, rect.y / height, rect.width / width, rect.height / height});
  Skew();
}

void Plant::Update() {
  if (_isWaitingForSprite) Create();
  if (_isNull || IsHeldByPause(_pause, _game, true)) return;
  MapEntity::Update();
  Skew();
}

// The wind's phase at a moment: every plant of a bed asks for the same moment in a frame, so the
// last answer is kept and the sine is taken once a frame, not once a plant.
float Plant::SwayAt(double realtime) {
  thread_local double lastTime = -1;
  thread_local float lastSine = 0;
  if (realtime != lastTime) {
    // A float sine: the sway needs no more.
    lastSine = std::sin(static_cast<float>(std::fmod(realtime, 2 * 3.14159265358979)));
    lastTime = realtime;
  }
  return lastSine;
}

void Plant::Skew() {
  if (!_time) _time = &GetGameObject().GetWorld().Time();
  _material->SetFloat(SkewParameter, SwayAt(_time->RealtimeSinceStartup()) * SkewAmount, _skewHint);
}

}  // namespace Game::Entities::Environment
