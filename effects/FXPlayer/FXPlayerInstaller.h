#pragma once
#include <functional>

#include "effects/FXPlayer/FXPlayer.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine

namespace Game::FX {

// Binds FXPlayer (also as IFXPlayer and the scope's tick, initialisation and disposal) with the pools
// of its effects: 2 instances per template made in advance under the transform group, one more each
// time a template's instances are all in use.
class FXPlayerInstaller final : public DI::Installer {
 public:
  static constexpr int PoolInitialSize = 2;
  using GroupSource = std::function<Engine::GameObject&()>;

  FXPlayerInstaller(Engine::Engine& engine, FXPlayablePrefabList prefabList, GroupSource transformGroup)
      : _engine(engine), _prefabList(std::move(prefabList)), _transformGroup(std::move(transformGroup)) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Engine::Engine& _engine;
  FXPlayablePrefabList _prefabList;
  GroupSource _transformGroup;
};

}  // namespace Game::FX
