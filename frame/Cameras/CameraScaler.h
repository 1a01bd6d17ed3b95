#pragma once
#include "platform/core/Engine.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ILateTickable.h"

namespace Game::Managers::CameraManager {

class InterfaceCamera;
class MainCamera;

// Sizes both cameras by the screen's aspect ratio, so a level framed for 16:9 also fits 4:3: at
// start, and in the late step of any frame whose screen size differs from the last one sized for.
class CameraScaler final : public DI::IInitializable, public DI::ILateTickable {
 public:
  static constexpr float _16_9 = 1.7777778f;
  static constexpr float _4_3 = 1.3333334f;

  CameraScaler(MainCamera& mainCamera, InterfaceCamera& interfaceCamera, const Engine::Engine& engine)
      : _mainCamera(mainCamera), _interfaceCamera(interfaceCamera), _engine(engine) {}

  // The two sizes for an aspect ratio (width / height).
  static float WorldSizeFor(float aspect);
  static float InterfaceSizeFor(float aspect);

  void Initialize() override;
  void LateTick() override;

 private:
  MainCamera& _mainCamera;
  InterfaceCamera& _interfaceCamera;
  const Engine::Engine& _engine;
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace Game::Managers::CameraManager
