#pragma once
#include <optional>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
struct ScreenSize;
}
namespace Render {
class Camera;
}
namespace UI {
class Canvas;
}
namespace Game::Managers::CameraManager {
class InterfaceCamera;
}

namespace Game::UI {

// What the game's canvas roots share: built with the interface camera and the engine canvas of
// their object, they draw that canvas through the interface camera's engine camera.
class CanvasCamera : public Engine::Component, public Context::IInjectable {
 public:
  // Resolves the interface camera and the engine canvas bound for this type, then calls the other
  // Construct.
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::CameraManager::InterfaceCamera& interfaceCamera, ::UI::Canvas& canvas);

  // The engine camera the canvas draws through, read anew: none when the interface camera has no
  // view (left by its scene) or was never given.
  Render::Camera* GetCamera() const;
  ::UI::Canvas* GetCanvas() const;
  // `world` as a point of the screen the canvas draws on (z 0), through its camera; without a canvas
  // on `screenWithoutCanvas` when given. None without a camera, or without either screen.
  std::optional<Engine::Vec3> ScreenPointOf(Engine::Vec3 world,
                                            const Engine::ScreenSize* screenWithoutCanvas = nullptr) const;

 protected:
  // Resolves the engine canvas bound for the concrete type (an instance for injection into it).
  virtual ::UI::Canvas* ResolveCanvas(DI::Resolver& resolver) = 0;

 private:
  Managers::CameraManager::InterfaceCamera* _interfaceCamera = nullptr;
  Engine::Handle<Engine::Component> _canvas;
};

}  // namespace Game::UI
