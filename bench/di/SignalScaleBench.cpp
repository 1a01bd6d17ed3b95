// Signal fires beside the same number of direct calls, and the costs that must stay flat per item as a
// level grows: unsubscribing every handler of a channel, disposing every sub-scope of a scope.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace {

struct TaskDoneSignal {
  int Amount = 0;
};

void SubscribeCounters(DI::SignalBus& bus, int count, int& total, std::vector<DI::Subscription>& out) {
  for (int i = 0; i < count; ++i)
    out.push_back(bus.Subscribe<TaskDoneSignal>([&total](const TaskDoneSignal& s) { total += s.Amount; }));
}

void BM_FireSignal(benchmark::State& state) {
  DI::SignalBus bus;
  bus.DeclareSignal<TaskDoneSignal>();
  int total = 0;
  std::vector<DI::Subscription> subscriptions;
  SubscribeCounters(bus, static_cast<int>(state.range(0)), total, subscriptions);
  for (auto _ : state) {
    bus.Fire(TaskDoneSignal{1});
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireSignal)->Arg(1)->Arg(10)->Arg(100);

// Declared at the application bus, fired from an object's bus two scopes below.
void BM_FireSignalFromGrandChild(benchmark::State& state) {
  DI::SignalBus application;
  DI::SignalBus scene(&application);
  DI::SignalBus object(&scene);
  application.DeclareSignal<TaskDoneSignal>();
  int total = 0;
  std::vector<DI::Subscription> subscriptions;
  SubscribeCounters(object, static_cast<int>(state.range(0)), total, subscriptions);
  for (auto _ : state) {
    object.Fire(TaskDoneSignal{1});
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireSignalFromGrandChild)->Arg(1)->Arg(10)->Arg(100);

// Handlers of several kinds on one signal, as in the game, where the compiler cannot see which one a
// fire calls: every call stays indirect, as each std::function call of BM_DirectCalls does.
struct ResourceSpentSignal {
  int Amount = 0;
};

template <int Kind>
DI::Subscription SubscribeOfKind(DI::SignalBus& bus, int& total) {
  return bus.Subscribe<ResourceSpentSignal>([&total](const ResourceSpentSignal& s) { total += s.Amount + Kind; });
}

void BM_FireSignalToHandlersOfManyKinds(benchmark::State& state) {
  DI::SignalBus application;
  DI::SignalBus scene(&application);
  application.DeclareSignal<ResourceSpentSignal>();
  int total = 0;
  std::vector<DI::Subscription> subscriptions;
  using Subscriber = DI::Subscription (*)(DI::SignalBus&, int&);
  const Subscriber kinds[] = {SubscribeOfKind<0>, SubscribeOfKind<1>, SubscribeOfKind<2>, SubscribeOfKind<3>};
  for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(kinds[i % 4](scene, total));
  for (auto _ : state) {
    scene.Fire(ResourceSpentSignal{1});
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireSignalToHandlersOfManyKinds)->Arg(1)->Arg(10)->Arg(100);

void BM_DirectCalls(benchmark::State& state) {
  int total = 0;
  std::vector<std::function<void(const TaskDoneSignal&)>> handlers;
  for (int i = 0; i < state.range(0); ++i)
    handlers.emplace_back([&total](const TaskDoneSignal& s) { total += s.Amount; });
  for (auto _ : state) {
    const TaskDoneSignal signal{1};
    for (auto& handler : handlers) handler(signal);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(10)->Arg(100);

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every subscriber leaves, oldest first (as the objects of an unloading level do). Only the leaving is timed.
void BM_UnsubscribeAll(benchmark::State& state) {
  DI::SignalBus bus;
  bus.DeclareSignal<TaskDoneSignal>();
  int total = 0;
  for (auto _ : state) {
    std::vector<DI::Subscription> subscriptions;
    SubscribeCounters(bus, static_cast<int>(state.range(0)), total, subscriptions);
    const auto start = Clock::now();
    for (auto& s : subscriptions) s.Unsubscribe();
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnsubscribeAll)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

// Sub-scopes disposed oldest first under one living scope (objects leaving a running level).
void BM_DisposeChildScopes(benchmark::State& state) {
  DI::Container scene;
  for (auto _ : state) {
    std::vector<std::unique_ptr<DI::Container>> children;
    for (int i = 0; i < state.range(0); ++i) children.push_back(scene.CreateChild());
    const auto start = Clock::now();
    for (auto& child : children) child->Dispose();
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DisposeChildScopes)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace
