#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ILateTickable.h"

namespace Engine {
class Engine;
}
namespace Game::Managers::CameraManager {
class InterfaceCamera;
class MainCamera;
}  // namespace Game::Managers::CameraManager

namespace Game::UI {

class UIGameCanvas;

// In a level the interface camera sees what the world camera sees (same position, same size), so
// HUD and object world positions are one space. Matched at start and after every frame's moves,
// and the game canvas placed over the view again.
class LevelInterfaceCamera final : public DI::IInitializable, public DI::ILateTickable {
 public:
  LevelInterfaceCamera(Managers::CameraManager::MainCamera& mainCamera,
                       Managers::CameraManager::InterfaceCamera& interfaceCamera, UIGameCanvas& canvas,
                       const Engine::Engine& engine);
  void Initialize() override { Match(); }
  void LateTick() override { Match(); }
  void Match();

 private:
  Managers::CameraManager::MainCamera& _mainCamera;
  Managers::CameraManager::InterfaceCamera& _interfaceCamera;
  Engine::Handle<Engine::Component> _canvas;
  const Engine::Engine& _engine;
};

}  // namespace Game::UI
