// Costs of the DI layer on the paths the game hits every frame: signal fires and resolutions.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace {

// Times the signal bus and the container on their hot paths, with plain std::function calls beside
// the fires as a yardstick. The set-up of every benchmark (declaring, subscribing, binding, the
// first resolve) runs before its loop, so only fires, calls or look-ups are measured. The handlers
// add the signal's 1 to a shared counter, ten additions per iteration, and DoNotOptimize keeps the
// compiler from dropping that work.
struct ResourceChangedSignal {
  int Amount = 0;
};

constexpr int SubscriberCount = 10;

void BM_FireSignalTenSubscribers(benchmark::State& state) {
  DI::SignalBus bus;
  bus.DeclareSignal<ResourceChangedSignal>();
  int total = 0;
  // Declared last and so destroyed first: the handles go before the counter their handlers write
  // to and before the bus.
  std::vector<DI::Subscription> subscriptions;
  for (int i = 0; i < SubscriberCount; ++i) {
    subscriptions.push_back(
        bus.Subscribe<ResourceChangedSignal>([&total](const ResourceChangedSignal& s) { total += s.Amount; }));
  }
  for (auto _ : state) {
    bus.Fire(ResourceChangedSignal{1});
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_FireSignalTenSubscribers);

// The same signal declared at the root of three scopes and fired from the innermost: the fall-through walk.
void BM_FireSignalFromGrandChildScope(benchmark::State& state) {
  DI::SignalBus root;
  DI::SignalBus level(&root);
  // Each bus is given the address of the one above it, so parents are declared first and destroyed
  // last.
  DI::SignalBus object(&level);
  root.DeclareSignal<ResourceChangedSignal>();
  int total = 0;
  std::vector<DI::Subscription> subscriptions;
  for (int i = 0; i < SubscriberCount; ++i) {
    subscriptions.push_back(
        object.Subscribe<ResourceChangedSignal>([&total](const ResourceChangedSignal& s) { total += s.Amount; }));
  }
  for (auto _ : state) {
    object.Fire(ResourceChangedSignal{1});
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_FireSignalFromGrandChildScope);

void BM_TenDirectFunctionCalls(benchmark::State& state) {
  int total = 0;
  std::vector<std::function<void(const ResourceChangedSignal&)>> handlers;
  for (int i = 0; i < SubscriberCount; ++i) {
    handlers.emplace_back([&total](const ResourceChangedSignal& s) { total += s.Amount; });
  }
  for (auto _ : state) {
    // Built anew in each iteration, like the temporary passed to Fire, so both sides pay for it.
    const ResourceChangedSignal signal{1};
    for (auto& handler : handlers) handler(signal);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_TenDirectFunctionCalls);

struct TaskManager {
  int Tasks = 0;
};

void BM_ResolveSingleBinding(benchmark::State& state) {
  DI::Container container;
  container.Bind<TaskManager>().AsSingle();
  container.Initialize();
  container.Resolve<TaskManager>();  // built once; the loop measures the look-up
  for (auto _ : state) benchmark::DoNotOptimize(&container.Resolve<TaskManager>());
}
BENCHMARK(BM_ResolveSingleBinding);

void BM_ResolveSingleBindingFromGrandChildScope(benchmark::State& state) {
  DI::Container root;
  root.Bind<TaskManager>().AsSingle();
  auto level = root.CreateChild();
  auto object = level->CreateChild();
  // The first resolve runs ahead of the loop, so building the object is not timed.
  object->Resolve<TaskManager>();
  for (auto _ : state) benchmark::DoNotOptimize(&object->Resolve<TaskManager>());
  // Innermost scope first, while its parent is still there.
  object->Dispose();
  level->Dispose();
}
BENCHMARK(BM_ResolveSingleBindingFromGrandChildScope);

}  // namespace
