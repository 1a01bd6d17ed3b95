// The engine's lists of handlers (frame hooks, destroy and scene listeners): a walk beside the same
// direct calls, and every handler unsubscribing, whose time per handler should not grow with the list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "platform/core/ListenerList.h"

namespace {

// Times a notify pass over a handler list, the same handlers called straight from a vector, and
// the removal of every handler. The first two add to a shared total, so their difference is the
// cost of the list itself.
void BM_ListenerListNotify(benchmark::State& state) {
  Engine::ListenerList<int> list;
  int total = 0;
  std::vector<Engine::Subscription> subscriptions;
  for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(list.Add([&total](int v) { total += v; }));
  for (auto _ : state) {
    list.Notify(1);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListenerListNotify)->Arg(1)->Arg(10)->Arg(100);

void BM_ListenerListDirectCalls(benchmark::State& state) {
  int total = 0;
  // std::function keeps an indirect call in the baseline too, so it isn't measured against inlined
  // additions.
  std::vector<std::function<void(int)>> handlers;
  for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([&total](int v) { total += v; });
  for (auto _ : state) {
    for (auto& handler : handlers) handler(1);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListenerListDirectCalls)->Arg(1)->Arg(10)->Arg(100);

void BM_ListenerListUnsubscribeAll(benchmark::State& state) {
  // One list serves every iteration; each one refills it with range(0) handlers and then
  // unsubscribes them all.
  Engine::ListenerList<int> list;
  int total = 0;
  for (auto _ : state) {
    std::vector<Engine::Subscription> subscriptions;
    for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(list.Add([&total](int v) { total += v; }));
    // The clock starts once the list is full, which leaves the cost of adding out of the result.
    const auto start = std::chrono::steady_clock::now();
    // Handlers leave in the order they were added, oldest first.
    for (auto& s : subscriptions) s.Unsubscribe();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// UseManualTime makes the benchmark report the seconds given to SetIterationTime; without it the
// refill would count as well.
BENCHMARK(BM_ListenerListUnsubscribeAll)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace
