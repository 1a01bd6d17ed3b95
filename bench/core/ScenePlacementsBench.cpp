// Reading a level of 300 placed bushes (each with its own position and an override) against reading
// the same level written out as full copies. The placed level reads its template from memory, as the
// copies level reads its text from memory: both measure parsing and building the scene data only.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/core/SceneData.h"
#include "platform/core/ScenePlacements.h"

namespace {

constexpr int Placements = 300;
constexpr const char* TemplatePath = "prefabs/objects/BerryBush.json";

std::string BushTemplate() {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/" + TemplatePath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string PlacedLevel() {
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < Placements; ++i)
    children.push_back({{"template", TemplatePath},
                        {"id", 1000 + i},
                        {"name", "Bush_" + std::to_string(i)},
                        {"position", {i % 20 - 10, i / 20 - 7, i / 20 - 7}},
                        {"overrides", {{":StorageStateController.Count", 1 + i % 3}}}});
  nlohmann::json level = {{"format", 1}, {"name", "level_0"}, {"objects", {{{"name", "Level"}, {"children", children}}}}};
  return level.dump(1);
}

struct Fixture {
  std::string Template = BushTemplate();
  std::string Placed = PlacedLevel();
  Engine::ScenePlacements::TemplateReader Reader = [this](std::string_view path) -> std::optional<std::string> {
    if (path == TemplatePath) return Template;
    return std::nullopt;
  };
  std::string Copies = Engine::ScenePlacements::Expand(nlohmann::json::parse(Placed), "level_0.json", Reader,
                                                       Engine::SceneData::MaxDepth)
                           .dump(1);
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ReadLevelOfPlacements(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    auto scene = Engine::ParseSceneText(f.Placed, "level_0.json", Engine::SceneData::MaxDepth, &f.Reader);
    benchmark::DoNotOptimize(scene);
  }
  state.counters["bytes"] = static_cast<double>(f.Placed.size());
}
BENCHMARK(BM_ReadLevelOfPlacements)->Unit(benchmark::kMillisecond);

void BM_ReadLevelOfCopies(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    auto scene = Engine::ParseSceneText(f.Copies, "level_0.json");
    benchmark::DoNotOptimize(scene);
  }
  state.counters["bytes"] = static_cast<double>(f.Copies.size());
}
BENCHMARK(BM_ReadLevelOfCopies)->Unit(benchmark::kMillisecond);

}  // namespace
