/*
 * Fires the signals that refuse or accept a task and follows the marker shown over the task's
 * object until it is back in its pool. A refusal takes a marker from the pool, the manager's ticks
 * measure its time, and an expiry or an accepted task hands it to a fade that returns it at the
 * end. Find sees only markers that are not fading, FadingCount only those that are, and the pool's
 * active count covers both. The signals must be declared and the manager initialized before
 * anything is fired.
 */
#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailedManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/EffectsRegistration.h"
#include "frame/Helpers/ComponentFromPrefabFactory.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

namespace {

namespace TaskSignals = Game::Managers::TaskManager::Signals;
using Game::FX::FXTaskMarkerFailedManager;

struct Target final : Engine::Component, KernelTest::TaskTargetDefaults<> {
  // The marker is placed at this object's position. The worker type and the resources are empty
  // values, since no check here depends on them.
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return {}; }
  std::vector<Game::Entities::ResourceStack> GetRequireResourceStack() override { return {}; }
};

// Frames of 0.1 s; the manager is ticked before each, as the level scope ticks it.
struct MarkerFixture : EngineFixture {
  // The manager is declared after the pool, the bus and the tweens it is given, so it is destroyed
  // before them.
  FakeImageDecoder Decoder;
  Render::SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  Tween::TweenSystem Tweens{engine->Log()};
  Context::InstallerRegistry Installers;
  DI::SignalBus Bus;
  std::unique_ptr<Game::FX::FXTaskMarkerFailedPool> Pool;
  std::unique_ptr<FXTaskMarkerFailedManager> Manager;
  // These refer to components owned by the world. The base class has built the world by the time
  // the initializer list binds them.
  Target& Bush;
  Target& Tree;

  MarkerFixture()
      : Bush(World().Create("Bush").Add<Target>()), Tree(World().Create("Tree").Add<Target>()) {
    // The fades are tweens, and they advance with Step only because the tween system is installed
    // in the engine here.
    Tweens.Install(*engine);
    Render::RegisterComponents(engine->Registry(), Sprites);
    Game::RegisterEffects(engine->Registry(), Installers, engine->Time(), Tweens);
    Data->AddText("fx/Marker.json", R"({"name": "FXTaskMarkerFailed", "components": [
        {"type": "SpriteRenderer"}, {"type": "FXTaskMarkerFailed"}]})");
    // Five markers are ready from the start and more are added one at a time. The factory builds
    // each from the prefab, under the Effects object.
    Pool = std::make_unique<Game::FX::FXTaskMarkerFailedPool>(
        DI::MemoryPoolSettings{5, DI::PoolExpandMethod::OneAtATime},
        Game::Helpers::ComponentFromPrefabFactory<Game::FX::FXTaskMarkerFailed>(
            engine->GetAssets().LoadPrefab("fx/Marker.json"), engine->Builder(), World().Create("Effects"), false));
    // All five signals are declared before the manager that listens to them is created.
    Bus.DeclareSignal<TaskSignals::TaskCreatedSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedPathBlockedSignal>();
    Manager = std::make_unique<FXTaskMarkerFailedManager>(*Pool, Bus, Tweens, engine->Time());
    Manager->Initialize();
    Bush.GetGameObject().SetPosition({2, 3, 0});
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Manager->Tick();
      Step();
    }
  }
  float Alpha(Game::FX::FXTaskMarkerFailed& marker) { return marker.GetSpriteRenderer()->GetColor().a; }
};

TEST(FXTaskMarkerFailed, EveryRefusalShowsOneMarkerForASecondAndTwoRunningOutLeaveInTwoFrames) {
  struct Case {
    const char* Name;
    void (*Refuse)(DI::SignalBus&, Game::Managers::TaskManager::ITaskTarget*);
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case, which also
  // fixes the type behind auto.
  const Case cases[] = {
      {"free workers", [](DI::SignalBus& b, auto* t) { b.Fire(TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal{t}); }},
      {"resources", [](DI::SignalBus& b, auto* t) { b.Fire(TaskSignals::TaskCreationFailedNotEnoughResourcesSignal{t, {}}); }},
      {"workers", [](DI::SignalBus& b, auto* t) { b.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{t}); }},
      {"path", [](DI::SignalBus& b, auto* t) { b.Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{t, {}}); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MarkerFixture f;
    // The order matters: the bush is refused first and the tree second, and the expiry below lets
    // the tree's marker go first.
    c.Refuse(f.Bus, &f.Bush);
    c.Refuse(f.Bus, &f.Tree);
    auto* marker = f.Manager->Find(f.Bush);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetGameObject().Position(), (Engine::Vec3{2, 3, 0})) << "over its object";
    EXPECT_EQ(f.Alpha(*marker), 1);
    f.Frame(5);
    c.Refuse(f.Bus, &f.Bush);  // shown already: its time is not renewed
    EXPECT_EQ(f.Manager->Find(f.Bush), marker);
    // Only one expired marker is released per tick, so the bush's stays for one more frame
    // although its second is over too.
    f.Frame(6);  // 1.1 s: both ran out; the later one met in the walk goes first
    EXPECT_EQ(f.Manager->Find(f.Tree), nullptr);
    EXPECT_NE(f.Manager->Find(f.Bush), nullptr);
    // This is frame 12, or 1.2 s. Had the refusal at 0.5 s renewed the time, the bush's marker
    // would have lasted until about 1.5 s.
    f.Frame();
    EXPECT_EQ(f.Manager->Find(f.Bush), nullptr);
    // Each fades out over 0.3 s, then goes back to the pool.
    EXPECT_EQ(f.Manager->FadingCount(), 2);
    f.Frame();
    // The marker is still out of the pool while it fades, so the pointer taken at the start can be
    // read here.
    EXPECT_LT(f.Alpha(*marker), 1);
    // The bush's marker has then faded for five frames, 0.5 s, and the tree's for one more; both
    // are past the 0.3 s.
    f.Frame(4);
    EXPECT_EQ(f.Manager->FadingCount(), 0);
    EXPECT_EQ(f.Pool->NumActive(), 0);
  }
}

TEST(FXTaskMarkerFailed, AnAcceptedOrderFadesTheMarkerAtOnceAndTheEndOfTheLevelTakesEveryMarkerBack) {
  MarkerFixture f;
  f.Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{&f.Bush});
  f.Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{&f.Tree});
  // The task names the bush as its target, so only that marker starts to fade and the tree's stays
  // as it is.
  f.Bus.Fire(TaskSignals::TaskCreatedSignal{std::make_shared<Game::Managers::TaskManager::Task>(
      f.Bush, std::vector<Game::Entities::ResourceStack>{}, 0, false, Game::Managers::TaskManager::ETaskType::Sync)});
  EXPECT_EQ(f.Manager->Find(f.Bush), nullptr);
  EXPECT_EQ(f.Manager->FadingCount(), 1);
  // A new refusal during the fade shows a fresh marker.
  f.Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{&f.Bush});
  EXPECT_NE(f.Manager->Find(f.Bush), nullptr);
  // The three are the bush's fading marker, its fresh one and the tree's. A fading marker keeps
  // its place in the pool's active count until the fade is over.
  EXPECT_EQ(f.Pool->NumActive(), 3);

  // Shown and fading markers go back in this one call, without waiting for any fade.
  f.Manager->Dispose();
  EXPECT_EQ(f.Pool->NumActive(), 0);
  EXPECT_EQ(f.Manager->FadingCount(), 0);
  // The pool goes before the manager here, against the order of the members. That works because
  // the manager has given every marker back.
  f.Pool.reset();
  f.Frame(5);  // no fade is left to hand a marker to the pool that is gone
  // A manager still listening would now ask the destroyed pool for a marker, so this also proves
  // that Dispose ended the listening.
  f.Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{&f.Bush});
}

}  // namespace
