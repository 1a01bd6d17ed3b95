/*
 * Shows rising amount labels one after another and takes them back when their rise ends. A direct
 * request or a new-order signal starts a Show routine, which spawns a label, tweens its height and
 * enters it in _labels; the tween's completion removes the entry and hands the label back to the
 * pool it came from. Orders are noticed only between Initialize and Dispose.
 */
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"


#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/Interactable/TaskMarkerPosition.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Entities::ResourceStack;

namespace {
constexpr float LabelInterval = 0.2f;
constexpr float MinusRiseSeconds = 2;
constexpr float PlusRiseSeconds = 1;
}  // namespace

// A task without a target gives a default Vec3 instead of a marker position.
Engine::Vec3 OrderPosition(const Managers::TaskManager::Task& task) {
  Managers::TaskManager::ITaskTarget* target = task.GetTarget();
  if (!target) return {};
  return Entities::Interactable::TaskMarkerPositionOf(*target);
}

FXFloatingResourcesManager::FXFloatingResourcesManager(Services services)
    : _services(services), _routines(services.AsyncManager) {}

FXFloatingResourcesManager::~FXFloatingResourcesManager() = default;

void FXFloatingResourcesManager::Initialize() {
  _taskCreated = _services.SignalBus.Subscribe<Managers::TaskManager::Signals::TaskCreatedSignal>(
      [this](const Managers::TaskManager::Signals::TaskCreatedSignal& s) { OnTaskCreated(s.Task); });
}

void FXFloatingResourcesManager::DropResources(const std::vector<ResourceStack>& resources, Engine::Vec3 at,
                                               bool negative) {
  // The list grows only in this method, one record at a time, so testing for equality is enough to
  // hold it at 256.
  if (_requests.size() == KeptCount) _requests.erase(_requests.begin());
  _requests.push_back({resources, at, negative});
  const ESign sign = negative ? ESign::Minus : ESign::Plus;
  // The lambda captures by reference and so relies on being run before this method returns. Show
  // takes its stacks by value, which lets the routine outlive the caller's list.
  _routines.Start([&](int key) { return Show(key, resources, at, sign); });
}

void FXFloatingResourcesManager::OnTaskCreated(const std::shared_ptr<Managers::TaskManager::Task>& task) {
  if (!task) return;
  const std::vector<ResourceStack> borrowed = task->GetBorrowedResources();
  const Engine::Vec3 position = OrderPosition(*task);
  _routines.Start([&](int key) { return Show(key, borrowed, position, ESign::Minus); });
  _services.DropResources.SpendResources(position, borrowed);
}

Engine::Routine FXFloatingResourcesManager::Show(int key, std::vector<ResourceStack> stacks, Engine::Vec3 position,
                                                 ESign sign) {
  // From the last stack to the first; a stack further down the list rises higher.
  for (int i = static_cast<int>(stacks.size()) - 1; i >= 0; --i) {
    const ResourceStack& stack = stacks[static_cast<size_t>(i)];
    // A hidden stack costs no wait but keeps its index, so the labels around it do not move closer
    // together.
    if (!IsResourceVisible(_services.LevelSettingsManager, stack.ResourceType)) continue;
    FXFloatingResourcePool& pool = sign == ESign::Minus ? _services.ResourceNegativePool : _services.ResourcePool;
    FXFloatingResource& label = pool.Spawn({position, stack, _services.IconLocator});
    Engine::GameObject& object = label.GetGameObject();
    // Three visible stacks dropped at height 5 appear in the order 2, 1, 0 and rise to 9, 8 and 7,
    // starting 0.2 seconds apart.
    const float top = object.Position().y + static_cast<float>(i) + 2;
    Tween::TweenHandle rise = Tween::ToFloat(
        _services.Tweens, object, [](const Engine::GameObject& o) { return o.Position().y; },
        [](Engine::GameObject& o, float y) {
          Engine::Vec3 at = o.Position();
          at.y = y;
          o.SetPosition(at);
        },
        top, sign == ESign::Minus ? MinusRiseSeconds : PlusRiseSeconds);
    const FXFloatingResource* shown = &label;
    rise.OnComplete([this, shown] {
      auto it = _labels.find(shown);
      if (it == _labels.end()) return;
      // Copied because the erase destroys the entry that Return still needs. The entry goes before
      // the label does, so a label reused from the pool never meets its old entry.
      const Rising done = it->second;
      _labels.erase(it);
      Return(done);
    });
    _labels[shown] = Rising{&pool, Engine::Handle<Engine::Component>(&label), rise};
    co_await Engine::Seconds{LabelInterval};
  }
  _routines.Finished(key);
}

// Does nothing when the label was destroyed or is no longer active in its pool, so it cannot be
// despawned twice.
void FXFloatingResourcesManager::Return(const Rising& label) {
  auto* item = static_cast<FXFloatingResource*>(label.Item.Get());
  if (item && label.Pool->IsActive(*item)) label.Pool->Despawn(*item);
}

void FXFloatingResourcesManager::Dispose() {
  // New labels are cut off first, by ending the subscription and then the routines; only then are
  // the ones still rising taken back.
  _taskCreated = {};
  _routines.StopAll();
  // Emptying the member before the kills means that a completion running during one would find no
  // entry and return, and the loop's map stays unchanged.
  auto labels = std::move(_labels);
  _labels.clear();
  for (auto& [item, label] : labels) {
    label.Rise.Kill();
    Return(label);
  }
}

std::vector<FXFloatingResource*> FXFloatingResourcesManager::GetShown() const {
  std::vector<FXFloatingResource*> shown;
  for (const auto& [item, label] : _labels)
    if (auto* alive = static_cast<FXFloatingResource*>(label.Item.Get())) shown.push_back(alive);
  return shown;
}

}  // namespace Game::FX
