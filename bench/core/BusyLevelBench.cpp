// One frame of a busy level: 500 sprite objects with three components each, 30 workers with their
// own scopes, 100 signal fires, a 40-image canvas, and the renderer over the null back end. The
// budget is 1% of a 16.7 ms frame; the per-object cost of the frame without drawing is read against
// a plain loop that does the same work through virtual calls over as many objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/ITickable.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IFontEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

constexpr int SpriteObjects = 500;
constexpr int Workers = 30;
constexpr int FiresPerFrame = 100;
constexpr int CanvasImages = 40;

struct TaskDone {
  int Task = 0;
};

// The level's bus; the bench owns it so the workers can reach it without a container lookup.
DI::SignalBus* g_levelBus = nullptr;

// A sprite that drifts: the updating one of the three components.
struct Drifter : Engine::Component {
  float Phase = 0;
  [[gnu::noinline]] void Update() override {
    Phase += 0.01f;
    auto& o = GetGameObject();
    Engine::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x, p.y + (Phase > 1 ? -0.001f : 0.001f), p.z});
    if (Phase > 2) Phase = 0;
  }
};
// Data only, like a collider or an interactable marker.
struct Tagged : Engine::Component {
  int Kind = 0;
};

struct WorkerBrain : Engine::Component {
  int Done = 0;
  float Walked = 0;
  Engine::Subscription Listening;
  void OnStart() override {
    Listening = g_levelBus->Subscribe<TaskDone>([this](const TaskDone& s) { Done += s.Task; });
  }
  [[gnu::noinline]] void Update() override { Walked += 0.5f; }
};
struct WorkerLegs : Engine::Component {
  float Speed = 1;
};

struct WorkerPath final : DI::ITickable {
  int Steps = 0;
  void Tick() override { ++Steps; }
};
struct WorkerInstaller : DI::Installer {
  void InstallBindings(DI::Container& c) override {
    c.BindInterfacesAndSelfTo<WorkerPath, DI::ITickable>().AsSingle().NonLazy();
  }
};

// Fires the frame's signals from the update step, as the task manager does.
struct Dispatcher : Engine::Component {
  [[gnu::noinline]] void Update() override {
    for (int i = 0; i < FiresPerFrame; ++i) g_levelBus->Fire(TaskDone{1});
  }
};

class NoFont final : public UI::IFontEngine {
 public:
  UI::FontMetrics Metrics(int size) override { return {size, size / 4, 20}; }
  int MeasureWidth(std::string_view text, int) override { return static_cast<int>(text.size()) * 10; }
  std::shared_ptr<const Render::Texture> RenderLine(std::string_view text, int) override {
    return std::make_shared<const Render::Texture>(static_cast<int>(text.size()) * 10, 16);
  }
};

std::string LevelSceneJson() {
  std::string objects;
  for (int i = 0; i < Workers; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "Worker)" + std::to_string(i) +
               R"(", "components": [{"type": "WorkerBrain"}, {"type": "WorkerLegs"}],
                 "context": {"installers": ["WorkerInstaller"]}})";
  }
  return R"({"format": 1, "objects": [)" + objects + "]}";
}

struct BusyLevel {
  Context::InstallerRegistry Installers;
  std::unique_ptr<Engine::Engine> Game;
  std::unique_ptr<Context::ContextSystem> Contexts;
  DI::SignalBus Bus;
  std::unique_ptr<Render::NullRenderBackend> Backend;
  std::unique_ptr<Render::Renderer> Renderer;
  NoFont Font;
  std::unique_ptr<UI::UISystem> Ui;

  explicit BusyLevel(bool draw) {
    Bus.DeclareSignal<TaskDone>();
    g_levelBus = &Bus;
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(1.0 / 60);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    data->AddText("scenes/level.json", LevelSceneJson());
    config.PackagedData = std::move(data);
    Game = std::make_unique<Engine::Engine>(std::move(config));
    Game->Registry().Register<WorkerBrain>("WorkerBrain");
    Game->Registry().Register<WorkerLegs>("WorkerLegs");
    Installers.Register("WorkerInstaller", [](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<WorkerInstaller>();
    });
    Contexts = std::make_unique<Context::ContextSystem>(*Game, Installers);
    if (draw) {
      Backend = std::make_unique<Render::NullRenderBackend>(Engine::ScreenSize{1280, 720});
      Renderer = std::make_unique<Render::Renderer>(*Game, *Backend);
      Ui = std::make_unique<UI::UISystem>(*Game, *Renderer, Font);
    }
    Game->Scenes().LoadSceneAsync("level", Engine::LoadSceneMode::Single);
    Game->StepFrame();

    auto& world = Game->GetWorld();
    world.Create("Main Camera").Add<Render::Camera>();
    world.Create("TaskManager").Add<Dispatcher>();
    auto texture = std::make_shared<const Render::Texture>(64, 64);
    auto sprite = Render::Sprite::FromTexture(texture, Render::Sprite::PivotCenter);
    auto& props = world.Create("Props");
    for (int i = 0; i < SpriteObjects; ++i) {
      auto& o = world.Create("Prop" + std::to_string(i), &props);
      o.SetLocalPosition({static_cast<float>(i % 25) * 0.4f - 5, static_cast<float>(i / 25) * 0.4f - 4,
                          static_cast<float>(i % 7)});
      auto& r = o.Add<Render::SpriteRenderer>();
      r.SetSprite(sprite);
      r.SetSortingOrder(i % 3);
      o.Add<Drifter>();
      o.Add<Tagged>();
    }
    auto& canvasObject = world.Create("Canvas");
    canvasObject.Add<UI::RectTransform>();
    canvasObject.Add<UI::Canvas>();
    for (int i = 0; i < CanvasImages; ++i) {
      auto& o = world.Create("Icon" + std::to_string(i), &canvasObject);
      auto& rect = o.Add<UI::RectTransform>();
      rect.Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {40.0f + 30 * (i % 10), 40.0f + 30 * (i / 10)}, {24, 24});
      o.Add<UI::Image>().SetSprite(sprite);
    }
    for (int i = 0; i < 3; ++i) Game->StepFrame();
  }
  ~BusyLevel() {
    Contexts.reset();
    Ui.reset();
    Renderer.reset();
    Game.reset();
    g_levelBus = nullptr;
  }
};

constexpr int LevelObjects = SpriteObjects + Workers;

void BusyLevelFrame(benchmark::State& state) {
  BusyLevel level(true);
  for (auto _ : state) level.Game->StepFrame();
  state.SetItemsProcessed(state.iterations() * LevelObjects);
}
BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);

// The same level without the renderer and the UI: the frame walk, scopes and signals alone.
void BusyLevelFrameNoDrawing(benchmark::State& state) {
  BusyLevel level(false);
  for (auto _ : state) level.Game->StepFrame();
  state.SetItemsProcessed(state.iterations() * LevelObjects);
}
BENCHMARK(BusyLevelFrameNoDrawing)->Unit(benchmark::kMicrosecond);

// The yardstick: the level's own work without the engine. Each object is a plain class with a
// virtual update doing what the level's components do (the drift moves a position and marks it
// changed), the workers hear each fire through a virtual call, and nothing is drawn.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainDrifter : PlainBase {
  float Phase = 0;
  Engine::Vec3 Position;
  bool Changed = false;
  [[gnu::noinline]] void Update() override {
    Phase += 0.01f;
    Position = {Position.x, Position.y + (Phase > 1 ? -0.001f : 0.001f), Position.z};
    Changed = true;
    if (Phase > 2) Phase = 0;
  }
};
struct PlainWorker : PlainBase {
  int Done = 0;
  float Walked = 0;
  [[gnu::noinline]] void Update() override { Walked += 0.5f; }
  [[gnu::noinline]] virtual void OnTaskDone(const TaskDone& s) { Done += s.Task; }
};
struct PlainDispatcher : PlainBase {
  std::vector<PlainWorker*>* Workers = nullptr;
  [[gnu::noinline]] void Update() override {
    for (int i = 0; i < FiresPerFrame; ++i)
      for (auto* w : *Workers) w->OnTaskDone(TaskDone{1});
  }
};

void BusyLevelPlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  std::vector<PlainWorker*> workers;
  for (int i = 0; i < SpriteObjects; ++i) items.push_back(std::make_unique<PlainDrifter>());
  for (int i = 0; i < Workers; ++i) {
    auto worker = std::make_unique<PlainWorker>();
    workers.push_back(worker.get());
    items.push_back(std::move(worker));
  }
  auto dispatcher = std::make_unique<PlainDispatcher>();
  dispatcher->Workers = &workers;
  items.push_back(std::move(dispatcher));
  for (auto _ : state) {
    for (auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * LevelObjects);
}
BENCHMARK(BusyLevelPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
