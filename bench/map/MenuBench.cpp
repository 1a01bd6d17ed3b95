// The main menu's frame with its coins, lives, life timer, restore buttons and chests against the
// same menu without them, and a frame of the star chest's flight against the menu at rest, each in
// one run (the packaged game, drawn through the null back end); the ratios are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/GameManager/GameState.h"
#include "map/MenuSafe/MenuSafe.h"
#include "map/StarChest/UIStarChest.h"
#include "platform/context/ContextSystem.h"
#include "platform/di/Container.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/StarManager/StarManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::Managers::GameManager::GameState;

// Takes a copy because nth_element reorders it. An even count returns the upper middle value, and
// an empty list returns 0, which the ratios below test for before dividing.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

double TimeFrame(FrameTest::FrameTestWorld& world) {
  const auto start = Clock::now();
  world.Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The packaged menu scene without the safe area and its installers.
std::string MenuWithoutWidgets(const std::filesystem::path& data) {
  // Reads the packaged scene and edits it in memory; the file itself is left alone, and the result
  // goes to the world as a replacement.
  std::ifstream in(data / "scenes" / "menu.json");
  std::stringstream read;
  read << in.rdbuf();
  nlohmann::json scene = nlohmann::json::parse(read.str());
  auto& installers = scene["context"]["installers"];
  installers.erase(std::remove_if(installers.begin(), installers.end(),
                                  [](const nlohmann::json& entry) {
                                    // An installer entry is either a bare string or an object that
                                    // carries its name under "type"; an object without that key
                                    // yields an empty name.
                                    const std::string name = entry.is_string() ? entry.get<std::string>()
                                                                               : entry.value("type", std::string());
                                    // Drops each installer for which MenuSafe lists nodes, and the
                                    // tutorial window's by name; the others keep their order.
                                    return !Game::UI::MenuSafe::NodesOf(name).empty() ||
                                           name == "MenuTutorialWindowInstaller";
                                  }),
                   installers.end());
  for (auto& object : scene["objects"]) {
    if (object.value("name", "") != Game::UI::MenuSafe::CanvasName) continue;
    auto& children = object["children"];
    // Only direct children of the canvas are looked at, and removing "Safe" takes everything
    // nested under it as well.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const nlohmann::json& child) { return child.value("name", "") == "Safe"; }),
                   children.end());
  }
  return scene.dump();
}

// A booted game with preferences of its own, so two menus can run side by side without sharing
// saved state. Prefs stands before World because the world holds its address: it is built first
// and destroyed last.
struct Menu {
  Storage::MemoryPlayerPrefs Prefs;
  std::unique_ptr<FrameTest::FrameTestWorld> World;

  // Uses the built content without testing it, so callers check Ok() first. Booting may still fall
  // short of the menu, which Ready() tells.
  explicit Menu(bool withWidgets) {
    const auto& built = FrameTest::BuiltContent::Get();
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = &Prefs;
    options.WithDrawing = true;
    if (!withWidgets) options.Files.push_back({"scenes/menu.json", MenuWithoutWidgets(built.Data())});
    World = std::make_unique<FrameTest::FrameTestWorld>(options);
    World->BootToMenu();
  }
  bool Ready() const { return World->Manager().GetCurrentState() == GameState::Menu; }
  // Dereferences the MenuCanvas lookup directly, so it is meant to be called once Ready() has
  // returned true, as both benchmarks do.
  DI::Container& Scope() {
    return *World->contexts->ContainerFor(*World->engine->GetWorld().FindByName("MenuCanvas"));
  }
};

void MenuFrameWithWidgetsAgainstWithout(benchmark::State& state) {
  if (!FrameTest::BuiltContent::Get().Ok()) return state.SkipWithError("the content did not build");
  Menu with(true), without(false);
  if (!with.Ready() || !without.Ready()) return state.SkipWithError("the game did not reach its menu");
  // A life is on its way back: the timer's text changes every second.
  with.Scope().Resolve<Game::Managers::LifesManager::LifesManager>().LoseLife();
  // Both worlds step the same 90 frames before timing, so start-up work is over in each and they
  // are equally far along.
  with.World->Step(90);
  without.World->Step(90);
  std::vector<double> withTimes, withoutTimes;
  for (auto _ : state) {
    // Interleaved, so that the machine's state weighs on both alike.
    for (int i = 0; i < 300; ++i) {
      // One frame of each world in turn, 900 samples a side after three iterations.
      withTimes.push_back(TimeFrame(*with.World));
      withoutTimes.push_back(TimeFrame(*without.World));
    }
    state.SetIterationTime(0);
  }
  const double a = Median(withTimes), b = Median(withoutTimes);
  state.counters["with_widgets_us"] = a * 1e6;
  state.counters["without_widgets_us"] = b * 1e6;
  state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(MenuFrameWithWidgetsAgainstWithout)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

void MenuStarChestFlightFrameAgainstMenuAtRest(benchmark::State& state) {
  if (!FrameTest::BuiltContent::Get().Ok()) return state.SkipWithError("the content did not build");
  Menu menu(true);
  if (!menu.Ready()) return state.SkipWithError("the game did not reach its menu");
  auto& stars = menu.Scope().Resolve<Game::Managers::StarManager::StarManager>();
  auto& chest = menu.Scope().Resolve<Game::UI::StarChest::UIStarChest>();
  auto* storage = menu.World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  // These stars are added before the 90 settling frames, so whatever they set off there stays out
  // of the resting samples.
  stars.Increase(3);
  menu.World->Step(90);
  std::vector<double> rest, flight;
  for (auto _ : state) {
    for (int round = 0; round < 6; ++round) {
      // Rest is sampled anew in every round, next to the flight it is compared with: 6 rounds of
      // 60 frames in 3 iterations give 1080 samples.
      for (int i = 0; i < 60; ++i) rest.push_back(TimeFrame(*menu.World));
      // A star waits: it flies in from the middle of the screen.
      storage->SetCollectStarEvent(true);
      // The flag is stored before the count rises. The loop below samples only if the chest is
      // already flying when this call returns; a round without a flight adds nothing, and with no
      // flights at all the median is 0.
      stars.Increase(1);
      while (chest.IsFlying()) flight.push_back(TimeFrame(*menu.World));
      // These frames are not timed; without them the shake would be counted in the next round's
      // resting frames.
      menu.World->Step(40);  // the chest's shake
    }
    state.SetIterationTime(0);
  }
  // The two lists may differ in length, since a flight lasts as many frames as it needs; medians
  // stay comparable all the same.
  const double a = Median(flight), b = Median(rest);
  state.counters["flight_frame_us"] = a * 1e6;
  state.counters["rest_frame_us"] = b * 1e6;
  state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(MenuStarChestFlightFrameAgainstMenuAtRest)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
