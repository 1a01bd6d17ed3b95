/*
 * Reaches the camera's view through a handle, so disposal does nothing when the view is already
 * gone.
 */
#include "frame/Cameras/InterfaceCamera.h"

#include "frame/Cameras/CameraView.h"
#include "platform/core/World.h"

namespace Game::Managers::CameraManager {

CameraView* InterfaceCamera::GetView() const { return _cameraView.Get(); }

void InterfaceCamera::Dispose() {
  if (auto* view = _cameraView.Get()) view->Dispose();
}

}  // namespace Game::Managers::CameraManager
