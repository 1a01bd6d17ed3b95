// Two windows' steps against what they cannot avoid, in one run over the packaged game:
// - a dialogue of 100 lines, each changing all three pictures, stepped through with Next, against,
//   per line, three answers of the icon locator from its loaded atlas and one text lookup;
// - the pack window's per-frame step while it shows a download under way, against one
//   GetDownloadProgress call of the pack manager.
// The ratios are reported (the targets: at most 2 and at most 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "kernel/WindowManager/DialogueWindowParams.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/PackagedMenuKit.h"
#include "windows/DialogueSystem/DialogueSystem.h"
#include "windows/DialogueWindow/DialogueText.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::Systems::DialogueSystem::DialogueAsset;
using Game::Systems::DialogueSystem::ECharacter;

// Runs two window operations beside the service calls they depend on and reports the cost per unit
// of each, with their ratio, as counters. Each benchmark boots its own PackagedMenuKit, skips with
// an error if that fails, brings its window to a steady state, and then adds wall-clock spans from
// Seconds to one sum per side. HundredLines supplies both sides of the dialogue benchmark, so the
// window and the bare lookups work through the same text keys and picture names.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// 100 lines, the speakers and the background swapping at every line.
DialogueAsset HundredLines() {
  DialogueAsset asset;
  // The name "long" is the key that Show is given later, so the two must stay the same.
  asset.Dialogues.push_back({"long", {}});
  for (int i = 0; i < 100; ++i) {
    const bool even = i % 2 == 0;
    asset.Dialogues.back().Nodes.push_back({"dialogue.sample." + std::to_string(i % 3 + 1),
                                            even ? "DialogueHero" : "DialogueElder",
                                            even ? "DialogueElder" : "DialogueHero",
                                            even ? "DialogueVillage" : "DialogueForest",
                                            even ? ECharacter::Left : ECharacter::Right});
  }
  return asset;
}

void DialogueOfAHundredLinesAgainstItsLookups(benchmark::State& state) {
  WindowsTest::PackagedMenuKit kit;
  if (!kit.Ready()) {
    state.SkipWithError("the packaged game did not boot");
    return;
  }
  auto& world = *kit.World;
  auto& icons = world.Resolve<Game::UI::IUIIconLocator>();
  auto& texts = world.Resolve<Game::Localization::LocalizationSystem>();
  // A window of the game's template over the long dialogue.
  Game::Systems::DialogueSystem::DialogueSystem dialogues(HundredLines());
  auto prefab = world.engine->GetAssets().LoadPrefab("prefabs/DialogueWindow.json");
  Engine::GameObject& root = world.engine->Builder().Instantiate(*prefab, nullptr);
  // The prefab has to hold at least one DialogueText, because front() is taken without a check for
  // an empty result.
  auto& bubble = *root.GetAllInChildren<Game::UI::Windows::DialogueWindow::DialogueText>(true).front();
  bubble.Construct(texts);
  // The names passed in must match objects in the prefab that carry an Image; the lookups are
  // dereferenced directly.
  auto image = [&](const char* name) -> UI::Image& { return *root.Find(name)->Get<UI::Image>(); };
  auto& window = root.Add<Game::UI::Windows::DialogueWindow::DialogueWindow>();
  // The window gets the same icon locator and text system that the lookup side calls, so both
  // sides draw on the same loaded data.
  window.Construct({nullptr, nullptr, nullptr, image("LeftCharacter"), image("RightCharacter"), image("Background")},
                   {world.Windows(), dialogues, bubble, world.Bus(), &icons, nullptr, *world.tweens,
                    world.engine->Time(), world.engine->Log()});
  // The atlas is loaded and its sprites cached before either side is timed.
  std::shared_ptr<const Render::Sprite> answer;
  // The callbacks write to a variable declared outside the loops, so an answer that arrives during
  // the following steps still has somewhere to go.
  for (const char* name : {"DialogueHero", "DialogueElder", "DialogueVillage", "DialogueForest"})
    icons.GetIconToStringAsync(name, [&](std::shared_ptr<const Render::Sprite> s) { answer = std::move(s); });
  world.Step(10);
  // The first copy was handed to the dialogue system, so the lookup side builds its own; nodes
  // refers into it and needs it alive for the whole run.
  const DialogueAsset lines = HundredLines();
  const auto& nodes = lines.Dialogues.front().Nodes;
  double windowSeconds = 0, lookupSeconds = 0;
  std::size_t characters = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    window.Show({Game::UI::Windows::DialogueWindow::DialogueWindowParams{"long", {}}});
    // Show counts as the first line and the 99 clicks as the rest, which gives the 100 lines that
    // the counters divide by.
    for (int line = 1; line < 100; ++line) window.OnNextClick();
    windowSeconds += Seconds(start);
    start = Clock::now();
    for (const auto& node : nodes) {
      for (const std::string* name : {&node.Background, &node.RightCharacter, &node.LeftCharacter})
        icons.GetIconToStringAsync(*name, [&](std::shared_ptr<const Render::Sprite> s) { answer = std::move(s); });
      // Summing the text sizes gives the lookups a result that is used after the loop, so the
      // compiler cannot drop them.
      characters += texts._(node.LocalKit).size();
    }
    lookupSeconds += Seconds(start);
    // Closing and the ten settling frames come after both spans have been added, so they weigh on
    // neither side, and the next Show starts from a closed window.
    window.OnCloseClick();
    world.Step(10);
    state.SetIterationTime(0);
  }
  benchmark::DoNotOptimize(characters);
  const double n = static_cast<double>(state.iterations());
  // Total seconds become microseconds per line: 0.04 s over 200 iterations is 0.04 / 200 / 100 *
  // 1e6 = 2 us.
  state.counters["window_per_line_us"] = windowSeconds / n / 100 * 1e6;
  state.counters["lookups_per_line_us"] = lookupSeconds / n / 100 * 1e6;
  state.counters["ratio"] = lookupSeconds > 0 ? windowSeconds / lookupSeconds : 0;
}
// The iteration count is fixed because each iteration reports zero manual time, which would give
// the library nothing to choose a count from.
BENCHMARK(DialogueOfAHundredLinesAgainstItsLookups)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void PackWindowStepAgainstOneProgressCall(benchmark::State& state) {
  WindowsTest::PackagedMenuKit kit;
  if (!kit.Ready() || !kit.BringNetworkBack()) {
    state.SkipWithError("the packaged game did not boot or find its server");
    return;
  }
  auto& world = *kit.World;
  world.Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage()->SetCurrentLevel(30);
  kit.ServePacks();
  // The download is held and set to 40 of 100 before the pack is requested, so that it is still
  // under way while both loops run.
  world.http.Hold(WindowsTest::PackagedMenuKit::PackFileUrl("levelpack2"));
  world.http.Progress(WindowsTest::PackagedMenuKit::PackFileUrl("levelpack2"), 40, 100);
  auto& packs = world.Resolve<Game::Managers::PackManager::PackManager>();
  packs.TryLoadLevelPack(30);
  // The window is shown only after this wait for the manager to report a level pack loading, since
  // the step is to be measured during a download.
  world.RunUntil([&] { return packs.IsLoadingLevelPack(); }, 60);
  auto& window = world.Windows().Show<Game::UI::Windows::LoadingPackWindow::LoadingPackWindow>();
  world.Step(5);
  constexpr int Frames = 10000;
  double stepSeconds = 0, progressSeconds = 0;
  float progress = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // The step is called directly, without world frames, so the span holds the window's work
    // alone. Ten thousand calls share one pair of clock reads, which keeps the cost of reading the
    // clock out of the per-call figure.
    for (int i = 0; i < Frames; ++i) window.Step();
    stepSeconds += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < Frames; ++i) progress += packs.GetDownloadProgress();
    progressSeconds += Seconds(start);
    benchmark::DoNotOptimize(progress);
    state.SetIterationTime(0);
  }
  // With 20 iterations n is 200,000 calls, so a sum of 0.01 s reads as 50 ns per call.
  const double n = static_cast<double>(state.iterations()) * Frames;
  state.counters["step_ns"] = stepSeconds / n * 1e9;
  state.counters["progress_ns"] = progressSeconds / n * 1e9;
  state.counters["ratio"] = progressSeconds > 0 ? stepSeconds / progressSeconds : 0;
  // A 0 here means the window was no longer showing at the end, so step_ns would not stand for a
  // visible window.
  state.counters["showing"] = window.IsShowing() ? 1 : 0;
}
BENCHMARK(PackWindowStepAgainstOneProgressCall)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
