#pragma once
#include <map>
#include <memory>
#include <vector>

#include "frame/Helpers/CustomMemoryPool.h"
#include "hud/TaskMarker/TaskMarker.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::TaskManager {
class Task;
}

namespace Game::UI {

using TaskMarkerPool = Helpers::CustomMemoryPool<TaskMarker, Managers::TaskManager::ITaskTarget*>;

// One marker per accepted order, from its creation until a worker starts it (or, for a dragged
// object, until it waits to be cancelled), it is removed, or the level ends.
class TaskMarkerManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  TaskMarkerManager(TaskMarkerPool& taskMarkerPool, DI::SignalBus& signalBus);
  ~TaskMarkerManager() override;

  void Initialize() override;
  void Dispose() override;

  // The marker of the task, or none.
  TaskMarker* Find(const Managers::TaskManager::Task& task) const;
  int MarkerCount() const { return static_cast<int>(_taskMarkers.size()); }

 private:
  void Remove(const Managers::TaskManager::Task* task);
  void RemoveAll();

  TaskMarkerPool& _taskMarkerPool;
  DI::SignalBus& _signalBus;
  // Keyed by the task; the task is held so that its key stays unique while it has a marker.
  struct Entry {
    std::shared_ptr<Managers::TaskManager::Task> Task;
    Engine::Handle<Engine::Component> Marker;
  };
  std::map<const Managers::TaskManager::Task*, Entry> _taskMarkers;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
