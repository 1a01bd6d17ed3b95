// The builder's waypoint check on a hub waypoint linked (on both ends) to N others: the time per
// link stays flat from 1k to 20k links.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/content_builder/WayPointGraphCheck.h"

namespace {

// Builds a scene in which one hub waypoint and N others link to each other, then times the content
// builder's graph check on it. The hub has id 1 and the others take ids from 2 up, so with three
// links the hub refers to 2, 3 and 4 and each of those refers back to 1.
nlohmann::json HubScene(int links) {
  nlohmann::json hubLinks = nlohmann::json::array();
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < links; ++i) {
    hubLinks.push_back({{"ref", 2 + i}});
    std::string name = "W";
    name += std::to_string(i);
    // Positions fill rows of 100: i = 250 lands at (50, 2, 0).
    children.push_back({{"name", name},
                        {"position", {i % 100, i / 100, 0}},
                        {"components",
                         {{{"type", "WayPoint"}, {"id", 2 + i}, {"fields", {{"ConnectedWayPoints", {{{"ref", 1}}}}}}}}}});
  }
  // Added after the loop because hubLinks is complete only then.
  children.push_back({{"name", "Hub"},
                      {"components", {{{"type", "WayPoint"}, {"id", 1}, {"fields", {{"ConnectedWayPoints", hubLinks}}}}}}});
  return {{"format", 1},
          {"context", {{"installers", {"PathServiceInstaller"}}}},
          {"objects", {{{"name", "WayPoints"}, {"children", children}}}}};
}

void BM_HubWayPointCheck(benchmark::State& state) {
  const nlohmann::json scene = HubScene(static_cast<int>(state.range(0)));
  for (auto _ : state) ContentBuilder::CheckWayPointGraphs(scene, "level_0.json");
  // Items are links, so the reported rate can be compared between sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HubWayPointCheck)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
