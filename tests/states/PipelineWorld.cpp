/*
 * Turns the progress-bar signals and task status changes on the level's bus into text lines that
 * tests compare literally. Listen registers one formatter per signal type through On, which
 * appends the result to Notes in the order the signals are handled. The object's name closes each
 * line, because Take filters by that ending.
 */
#include "tests/states/PipelineWorld.h"

#include "kernel/Tasks/ITaskTarget.h"
#include "states/BaseState/BaseState.h"

namespace PipelineTest {

// A state sits on a child of the object it belongs to, so the name comes from the parent: the
// state under Workshop gives "Workshop". A null state, or one whose object or parent is missing,
// gives "-".
std::string PipelineWorld::NameOf(const Game::Entities::Interactable::States::BaseState* state) {
  const Engine::GameObject* object = state ? state->GetGameObject() : nullptr;
  return object && object->Parent() ? object->Parent()->Name() : "-";
}

void PipelineWorld::Listen() {
  namespace DB = Game::UI::DroppableBar::Signals;
  namespace WB = Game::UI::WorkerProducingBar::Signals;
  namespace PB = Game::UI::ProducingBar::Signals;
  // {:g} drops trailing zeros, so Value 5 and Speed 1 read "5s x1" while 2.5 stays "2.5".
  On<WB::WorkerProducingStartSignal>(
      [](const auto& s) { return fmt::format("worker producing start {:g}s x{:g} {}", s.Value, s.Speed, NameOf(s.State)); });
  On<WB::WorkerProducingStopSignal>([](const auto& s) { return "worker producing stop " + NameOf(s.State); });
  On<WB::WorkerProducingSpeedChangedSignal>(
      [](const auto& s) { return fmt::format("worker producing speed x{:g} {}", s.Value, NameOf(s.State)); });
  On<PB::ProducingStartSignal>(
      [](const auto& s) { return fmt::format("producing start {:g}s x{:g} {}", s.Value, s.Speed, NameOf(s.State)); });
  On<PB::ProducingStopSignal>([](const auto& s) { return "producing stop " + NameOf(s.State); });
  On<DB::DroppableProducingStartSignal>([](const auto& s) {
    return fmt::format("droppable start {} {:g}s x{:g} {}", s.WorkerCount, s.Value, s.Speed, NameOf(s.State));
  });
  On<DB::DroppableProducingChangedSignal>(
      [](const auto& s) { return fmt::format("droppable changed {} {}", s.WorkerCount, NameOf(s.State)); });
  On<DB::DroppableProducingStopSignal>([](const auto& s) { return "droppable stop " + NameOf(s.State); });
  On<DB::SeveralWorkerInteractStartSignal>([](const auto& s) {
    return fmt::format("several start {} {:g}s x{:g} k{:g} {}", s.WorkerCount, s.Value, s.Speed, s.WorkerKoef,
                       NameOf(s.State));
  });
  On<DB::SeveralWorkerInteractChangedSignal>(
      [](const auto& s) { return fmt::format("several changed {} {}", s.WorkerCount, NameOf(s.State)); });
  On<DB::SeveralWorkerInteractStopSignal>([](const auto& s) { return "several stop " + NameOf(s.State); });
  // The status is written as its number, so expected lines depend on the numeric values of
  // ETaskStatus. The name is that of the target's own scene object, not of a parent.
  On<Game::Managers::TaskManager::Signals::TaskStatusChangedSignal>([](const auto& s) {
    auto* target = s.Task ? s.Task->GetTarget() : nullptr;
    return fmt::format("task {} {}", static_cast<int>(s.ETaskStatus), target ? target->GetSceneObject().Name() : "-");
  });
}

}  // namespace PipelineTest
