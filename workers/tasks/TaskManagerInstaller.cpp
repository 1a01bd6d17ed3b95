/*
 * Reads the authored prediction window and wires the level's task management into a container.
 * ReadSettings turns one field into Settings, with which an installer is constructed;
 * InstallBindings then declares the signals on the bus and binds TaskManager and TaskAudioHandler
 * as non-lazy singles. Prediction value, clock and log are taken while installing and captured by
 * the manager's factory, whereas its other dependencies are resolved when the manager is made.
 */
#include "workers/tasks/TaskManagerInstaller.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Signals/TaskFirstWorkerAssignedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "workers/tasks/Signals/TaskManagerRegisterSignal.h"
#include "workers/tasks/TaskAudioHandler.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Managers::TaskManager {

// Starts from the default and overwrites it only with a usable number, so every path returns valid
// settings. For example 2.5 is taken, 0 is taken as well, and -0.5 is logged and leaves 1.0.
TaskManagerInstaller::Settings TaskManagerInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                                  Context::InstallContext& context) {
  Settings settings;
  constexpr const char* key = "PredictionTimeForNewTask";
  // A missing field is no error: the default applies and nothing is logged.
  if (!fields.Has(key)) return settings;
  const auto& raw = fields.Raw(key);
  const bool isNumber = raw.is_number();
  // The JSON library throws when a string or null is read as a float, so the conversion runs for
  // numbers only. The 0 is never used as a setting, because !isNumber alone already leads to the
  // fallback.
  const float value = isNumber ? raw.get<float>() : 0;
  // NaN needs its own test, since NaN < 0 is false and it would otherwise pass as a window.
  if (!isNumber || std::isnan(value) || value < 0) {
    context.Engine.Log().ErrorF("{} field \"{}\": {} is no window of seconds; {} s is used", fields.Where(), key,
                                raw.dump(), settings.PredictionTimeForNewTask);
    return settings;
  }
  settings.PredictionTimeForNewTask = value;
  return settings;
}

void TaskManagerInstaller::InstallBindings(DI::Container& container) {
  // The bus must already be resolvable here. Declaring comes ahead of the bindings, so the signals
  // are known before either bound object is built.
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::TaskCreatedSignal>();
  bus.DeclareSignal<Signals::TaskRemovedSignal>();
  bus.DeclareSignal<Signals::TaskFirstWorkerAssignedSignal>();
  bus.DeclareSignal<Signals::TaskStatusChangedSignal>();
  bus.DeclareSignal<Signals::TaskCreationFailedNotEnoughResourcesSignal>();
  bus.DeclareSignal<Signals::TaskCreationFailedNotEnoughWorkersSignal>();
  bus.DeclareSignal<Signals::TaskCreationFailedPathBlockedSignal>();
  bus.DeclareSignal<Signals::TaskCreationFailedNotEnoughFreeWorkersSignal>();
  // The window manager declares it for the whole run, so the windows hear every level's manager; a
  // level scope without one declares it for itself.
  if (!bus.IsDeclared<Signals::TaskManagerRegisterSignal>()) bus.DeclareSignal<Signals::TaskManagerRegisterSignal>();
  // Local copies let the factory capture a float and two pointers by value instead of the
  // installer itself, which need not outlive this call. The engine's clock and log must outlive
  // the manager, which receives them by reference.
  const float prediction = _settings.PredictionTimeForNewTask;
  const Engine::ITime* time = &_context.Engine.Time();
  Engine::ILog* log = &_context.Engine.Log();
  container
      .BindInterfacesAndSelfTo<TaskManager, DI::IInitializable, DI::IDisposable, DI::ITickable,
                               ITaskPredictionProvider, ITaskCancelControl, ITaskCancelProvider>()
      .FromMethod([prediction, time, log](DI::Resolver& r) {
        return std::make_unique<TaskManager>(
            r.Resolve<WorkerManager::WorkerManager>(), r.Resolve<PathService::IPathGraph>(),
            r.Resolve<BuildingManager::BuildingManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<CancelManager::CancelCommandFactory>(), r.Resolve<ResourceManager::ResourceManager>(), prediction,
            *time, *log);
      })
      .AsSingle()
      .NonLazy();
  container.BindInterfacesAndSelfTo<TaskAudioHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<TaskAudioHandler>(r.Resolve<DI::SignalBus>(), r.Resolve<AudioManager::AudioManager>(),
                                                  r.Resolve<AudioManager::IAudioLoader>());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Managers::TaskManager
