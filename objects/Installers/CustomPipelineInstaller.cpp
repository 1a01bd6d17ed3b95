/*
 * Binds the usual interactable set, then a factory for each kind of worker step, in the same
 * container. States that run their own pipelines can thus make their steps from the object's
 * scope. The factories share the engine's clock and log, taken from the installer's context.
 */
#include "objects/Installers/CustomPipelineInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIInteractProgressOtherTask.h"
#include "workers/ai/AIInteractProgressPrimaryTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AIPressingButtonTask.h"
#include "workers/ai/AISecondaryInteractTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/ai/AIWaitAndFunction.h"
#include "workers/ai/AIWaitAviabilityTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"
#include "workers/ai/AIWaitWhileBusyTask.h"

namespace Game::Entities::Interactable::Installers {

void CustomPipelineInstaller::InstallBindings(DI::Container& container) {
  InteractableInstaller::InstallBindings(container);
  // Comes after the base, so the object's own bindings are already in the container that the
  // factories are bound in.
  SetupTaskFactories(container);
}

void CustomPipelineInstaller::SetupTaskFactories(DI::Container& container) {
  Engine::Engine& engine = _context.Engine;
  // One clock serves the four factories that take a time source: timeout, the two interact steps
  // and drag-and-drop.
  const Engine::ITime& time = engine.Time();
  AI::AIMoveToObjectTask::BindFactory(container);
  AI::AIMoveToPositionTask::BindFactory(container);
  // A separate task type from the plain move above, so it needs its own factory; it is the only
  // one handed the log.
  AI::AIMoveToPositionWithCancelCallbackTask::BindFactory(container, engine.Log());
  AI::AITimeoutTask::BindFactory(container, time);
  AI::AIInteractTask::BindFactory(container, time);
  AI::AISecondaryInteractTask::BindFactory(container, time);
  AI::AIInteractProgressOtherTask::BindFactory(container);
  AI::AIInteractProgressPrimaryTask::BindFactory(container);
  AI::AIWaitForOtherWorkers::BindFactory(container);
  AI::AIFunctionTask::BindFactory(container);
  AI::AIWaitWhileBusyTask::BindFactory(container);
  AI::AIWaitAndFunction::BindFactory(container);
  AI::AIPressingButtonTask::BindFactory(container);
  AI::AITeleportToPositionTask::BindFactory(container);
  AI::AIDragAndDropTask::BindFactory(container, time);
  AI::AIWaitAviabilityTask::BindFactory(container);
}

}  // namespace Game::Entities::Interactable::Installers
