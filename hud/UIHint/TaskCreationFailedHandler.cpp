/*
 * Turns the four signals for a refused order into error bubbles. Each subscription made in
 * Initialize drops a signal without a target, picks the hint type and calls Show, which gets the
 * bubble from the hint manager, may add a row of missing resources, and starts a HideHint routine
 * to end it. Dispose drops the subscriptions and stops the routines, which use this handler's
 * members when they wake.
 */
#include "hud/UIHint/TaskCreationFailedHandler.h"

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"

namespace Game::UI {

namespace TaskSignals = Managers::TaskManager::Signals;
using Entities::Enums::EWorkerType;

namespace {
// A target for 0 or 1 workers keeps `single`; from 2 up the double picture is used, whichever of
// the two worker signals came in.
UIHintType ByWorkerCount(const Managers::TaskManager::ITaskTarget& target, UIHintType single) {
  return target.GetWorkerCount() < 2 ? single : UIHintType::ErrorNoFreeWorkersDouble;
}
}  // namespace

void TaskCreationFailedHandler::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>(
      [this](const TaskSignals::TaskCreationFailedNotEnoughResourcesSignal& s) {
        if (!s.TaskTarget) return;
        // Without a resource manager the shortfall can't be worked out, so the whole cost is
        // listed.
        std::vector<Entities::ResourceStack> missing =
            _resourceManager ? _resourceManager->GetNotEnoughResources(s.Stacks) : s.Stacks;
        Show(s.TaskTarget, UIHintType::ErrorNoResources, &missing);
      }));
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>(
      [this](const TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal& s) {
        if (!s.TaskTarget) return;
        UIHintType type = s.WorkerType == EWorkerType::MainHero   ? UIHintType::ErrorNoFreeMainHero
                          : s.WorkerType == EWorkerType::Zarozido ? UIHintType::ErrorNoFreeDinosaurs
                                                                  : ByWorkerCount(*s.TaskTarget, UIHintType::ErrorNoFreeWorkers);
        Show(s.TaskTarget, type);
      }));
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>(
      [this](const TaskSignals::TaskCreationFailedNotEnoughWorkersSignal& s) {
        if (s.TaskTarget) Show(s.TaskTarget, ByWorkerCount(*s.TaskTarget, UIHintType::ErrorNoWorkers));
      }));
  _subscriptions.push_back(_signalBus.Subscribe<TaskSignals::TaskCreationFailedPathBlockedSignal>(
      [this](const TaskSignals::TaskCreationFailedPathBlockedSignal& s) {
        if (s.TaskTarget) Show(s.TaskTarget, UIHintType::ErrorNoPath);
      }));
}

void TaskCreationFailedHandler::Dispose() {
  _subscriptions.clear();
  for (Engine::RoutineHandle routine : _routines) _asyncManager.StopRoutine(routine);
  _routines.clear();
}

void TaskCreationFailedHandler::Show(Managers::TaskManager::ITaskTarget* target, UIHintType type,
                                     const std::vector<Entities::ResourceStack>* missing) {
  // A target that is not also a hint provider has no place for a bubble, so its refusal stays
  // silent.
  auto* provider = dynamic_cast<IHintProvider*>(target);
  if (!provider) return;
  const UIHintRef hint = _hintManager.GetHint(*provider, type);
  if (!hint) return;
  if (missing) {
    UIRowDefinitionNegative row;
    row.Resources = *missing;
    hint.Hint->AddRow(row);
  }
  // The bubble was fitted when it was spawned, still without this row, so it has to be measured
  // again.
  hint.Hint->FitToScreen();
  _routines.push_back(_asyncManager.StartRoutine(HideHint(hint, provider)));
}

Engine::Routine TaskCreationFailedHandler::HideHint(UIHintRef hint, const IHintProvider* provider) {
  co_await Engine::Seconds{1};
  auto* pause = _gamePauseManager;
  // Looked at only once the second is over: if the game is paused at that moment, the bubble stays
  // until play resumes.
  if (pause) co_await Engine::While{[pause] { return pause->IsPaused(); }};
  if (provider && hint) _hintManager.RemoveHint(*provider, hint);
}

}  // namespace Game::UI
