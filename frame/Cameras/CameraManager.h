/*
 * Holds references to the two cameras and hands them out, while each tick compares the engine's
 * screen size with the stored one. It owns neither camera, so both of them, and the engine, must
 * outlive it.
 */
#pragma once
#include "platform/core/Engine.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"

namespace Game::Managers::CameraManager {

class InterfaceCamera;
class MainCamera;

// Hands out the two cameras and notes the screen size when it changes.
class CameraManager final : public DI::IInitializable, public DI::ITickable {
 public:
  CameraManager(MainCamera& mainCamera, InterfaceCamera& hudCamera, const Engine::Engine& engine)
      : _mainCamera(mainCamera), _hudCamera(hudCamera), _engine(engine) {}

  MainCamera& GetMainCamera() const { return _mainCamera; }
  InterfaceCamera& GetInterfaceCamera() const { return _hudCamera; }

  void Initialize() override {}
  void Tick() override;

 private:
  MainCamera& _mainCamera;
  InterfaceCamera& _hudCamera;
  const Engine::Engine& _engine;
  // Zero until the first tick, so any real size counts as a change.
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace Game::Managers::CameraManager
