#include "objects/OutlineHandler/BuildingOutlineHandler.h"

#include <tuple>
#include <vector>

#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/di/Container.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::Entities::Interactable::Handlers {

void BuildingOutlineHandler::Bind(DI::Container& container) {
  BindHandler<BuildingOutlineHandler, OutlineHandler>(container, [](DI::Resolver& r) {
    return std::tuple<IStateController&>(r.Resolve<IStateController>());
  });
}

bool BuildingOutlineHandler::IsFirstState() const {
  const std::vector<IState*> states = _stateController.GetStates();
  return !states.empty() && _stateController.GetCurrentState() == states.front();
}

void BuildingOutlineHandler::CheckOutline() {
  if (!_outlineManager) return;
  const bool shown = _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isTaskCreated && !_isDraged &&
                     _isWorkerAvailable && _isWorkerPathAvailable;
  if (!shown)
    _outlineManager->Hide(_outlineProvider);
  else if (!_isResourcesAvailable)
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Red);
  else
    _outlineManager->Show(_outlineProvider, IsFirstState() ? Effects::EOutlineType::Green : Effects::EOutlineType::Gold);
  // A tool box in the stock pays for any upgrade: the building stands out whatever else holds.
  if (_resourceManager && _resourceManager->HasResource(Enums::EResourceType::ToolBox, 1))
    _outlineManager->Show(_outlineProvider, Effects::EOutlineType::Gold);
}

}  // namespace Game::Entities::Interactable::Handlers
