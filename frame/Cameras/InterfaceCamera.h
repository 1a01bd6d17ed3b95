#pragma once
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

namespace Game::Managers::CameraManager {

class CameraView;

// The camera that draws the game canvas; interface elements are placed through its view.
class InterfaceCamera final : public DI::IInitializable, public DI::IDisposable {
 public:
  explicit InterfaceCamera(Engine::Handle<CameraView> cameraView) : _cameraView(cameraView) {}
  // The view; none once its object is gone.
  CameraView* GetView() const;
  void Initialize() override {}
  // Destroys the camera's object.
  void Dispose() override;
  void OnScreenSizeChanged() {}

 private:
  Engine::Handle<CameraView> _cameraView;
};

}  // namespace Game::Managers::CameraManager
