#include "objects/OutlineHandler/WorkerBuildingOutlineHandler.h"

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::Entities::Interactable::Handlers {

void WorkerBuildingOutlineHandler::Bind(DI::Container& container) {
  BindHandler<WorkerBuildingOutlineHandler, OutlineHandler>(container);
}

void WorkerBuildingOutlineHandler::CheckOutline() {
  if (!_outlineManager) return;
  const bool shown = _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isTaskCreated && !_isDraged &&
                     _isWorkerAvailable && _isWorkerPathAvailable;
  if (shown && _isResourcesAvailable)
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
  else
    _outlineManager->Hide(_outlineProvider);
  // A tool box in the stock pays for any upgrade: the house stands out whatever else holds.
  if (_resourceManager && _resourceManager->HasResource(Enums::EResourceType::ToolBox, 1))
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
}

}  // namespace Game::Entities::Interactable::Handlers
