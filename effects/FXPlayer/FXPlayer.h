#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "effects/FXPlayer/FXPlayable.h"
#include "frame/Helpers/CustomPrefabPool.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace Engine {
class GameObject;
class ILog;
}  // namespace Engine

namespace Game::FX {

using FXPlayablePool = Helpers::CustomPrefabPool<FXPlayable, FXPlayable::Settings>;
using FXPlayablePrefabList = std::vector<Engine::Prefab>;

// The level's particle effects, played from one pool per template. Each frame at most one finished
// instance goes back to its pool, the first finished one in playing order.
class FXPlayer final : public IFXPlayer, public DI::ITickable, public DI::IInitializable, public DI::IDisposable {
 public:
  // `transformGroup`: where the pooled instances live; an instance that a holder carries elsewhere
  // (a worker keeps its running dust under itself) is left to that holder when the level goes.
  FXPlayer(FXPlayablePrefabList prefabList, FXPlayablePool& memoryPool, Engine::ILog& log,
           Engine::GameObject* transformGroup = nullptr);
  ~FXPlayer() override;

  IFXPlayable& Play(const Engine::Prefab& effect, const IPositionProvider& position, float timeout,
                    float scale = 1) override;

  void Tick() override;
  // Warms the pool of every listed template, in order.
  void Initialize() override;
  // Returns every listed instance that still exists to its pool.
  void Dispose() override;

  // The live instances, in playing order; none is null.
  std::vector<FXPlayable*> GetPlayed() const;
  FXPlayablePool& Pool() const { return _memoryPool; }

 private:
  // What a refused template's Play answers: an effect that does nothing.
  class NoEffect final : public IFXPlayable {
   public:
    void Play() override {}
    void Stop() override {}
    void SetPosition(const Engine::Vec3&) override {}
    Engine::GameObject* GetSceneObject() const override { return nullptr; }
  };

  // False, once logged, for a template that cannot play: no FXPlayable on its root or no particle
  // system in it.
  bool CheckTemplate(const Engine::Prefab& prefab);
  void Return(FXPlayable& playable);

  FXPlayablePrefabList _prefabList;
  FXPlayablePool& _memoryPool;
  Engine::ILog& _log;
  Engine::Handle<Engine::GameObject> _transformGroup;
  std::vector<Engine::Handle<FXPlayable>> _playableList;
  std::unordered_set<const Engine::PrefabData*> _refused;
  NoEffect _noEffect;
};

}  // namespace Game::FX
