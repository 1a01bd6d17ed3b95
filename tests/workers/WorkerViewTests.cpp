/*
 * Tests what a worker's view shows: one pose for a direction, nothing while hidden, its run and
 * teleport effects, and a depth that follows its height. The fixture builds a real object tree and
 * replaces the effect player with one that records its plays. Compose() binds, injects and
 * initialises the view in that order, so whatever a test wants to be different from the start,
 * such as a missing pose or a depth sorter, has to be arranged before it is called.
 */
#include "workers/worker/WorkerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/worker/WorkerBindings.h"

namespace WorkersTest {
namespace {

using Game::Entities::Workers::eDirection;
using Game::Entities::Workers::WorkerBindings;
using Game::Entities::Workers::WorkerView;

// Plays each effect as a plain object at the provider's position, and remembers the plays.
struct FakeEffects final : Game::FX::IFXPlayer {
  struct Playable final : Game::FX::IFXPlayable {
    // A handle and not a plain pointer, so that a test can ask whether the object is still alive
    // after a destroy.
    Engine::Handle<Engine::GameObject> Object;
    void Play() override {}
    void Stop() override {}
    void SetPosition(const Engine::Vec3&) override {}
    Engine::GameObject* GetSceneObject() const override { return Object.Get(); }
  };
  struct Play {
    Engine::Prefab Effect;
    // Copied when the effect is played, so later moves of the worker do not change it.
    Engine::Vec3 Position;
    const Game::FX::IPositionProvider* Provider;
    float Timeout;
  };
  Engine::World* World = nullptr;
  std::vector<Play> Plays;
  // Play() hands out references to these, and the pointers keep each one at its address while the
  // vector grows.
  std::vector<std::unique_ptr<Playable>> Playables;
  Game::FX::IFXPlayable& Play(const Engine::Prefab& effect, const Game::FX::IPositionProvider& position, float timeout,
                              float) override {
    Plays.push_back({effect, position.GetPosition(), &position, timeout});
    auto& playable = *Playables.emplace_back(std::make_unique<Playable>());
    // Made without a parent, so a parent found later was set by the view.
    Engine::GameObject& object = World->Create(effect->Name);
    object.SetPosition(position.GetPosition());
    playable.Object = &object;
    return playable;
  }
};

Engine::Prefab Effect(const std::string& name) {
  auto data = std::make_shared<Engine::PrefabData>();
  data->Name = name;
  data->Root.Name = name;
  return data;
}

// A worker's root with its view below it: the three pose children, one renderer each, and a second
// one under "down_right" that is switched off in the template.
struct ViewFixture : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the engine comes first because the
  // others refer to its world, and the scope goes before the effects and the engine it was given.
  Engine::Engine engine;
  Engine::World& world = engine.GetWorld();
  Engine::GameObject& root = world.Create("Walker");
  Engine::GameObject& viewObject = world.Create("View", &root);
  WorkerView& view = viewObject.Add<WorkerView>();
  Render::SpriteRenderer& upRight = world.Create("up_right", &viewObject).Add<Render::SpriteRenderer>();
  Engine::GameObject& downRightObject = world.Create("down_right", &viewObject);
  Render::SpriteRenderer& downRight = downRightObject.Add<Render::SpriteRenderer>();
  Render::SpriteRenderer& downRightOff = downRightObject.Add<Render::SpriteRenderer>();
  Render::SpriteRenderer& down = world.Create("down", &viewObject).Add<Render::SpriteRenderer>();
  FakeEffects effects;
  DI::Container scope;

  ViewFixture() {
    effects.World = &world;
    downRightOff.SetEnabled(false);
    // The x and y scales differ, so a test can tell that mirroring changes the sign of x, keeps
    // its size of 2 and leaves y at 3.
    viewObject.SetLocalScale({2, 3, 1});
  }
  // What the worker's scope does with the view: inject it, then initialise it.
  void Compose(Engine::Prefab runEffect = {}, Engine::Prefab teleportEffect = {}) {
    // The bindings must be in place before Construct, which gets its collaborators through the
    // resolver. An empty template stands for a worker without that effect.
    scope.Bind<Game::FX::IFXPlayer>().FromInstance(effects);
    WorkerBindings::BindWorkerView(scope, root, std::move(runEffect), std::move(teleportEffect));
    DI::Resolver resolver(scope, &typeid(WorkerView));
    static_cast<Context::IInjectable&>(view).Construct(resolver);
    scope.Initialize();
  }
  // Gives each pose a fixed place and a dash when it is off, so "-R-" means that down_right alone
  // is shown. A "!" is added if the renderer switched off in the template is on, so every expected
  // string without it also checks that the view left that one off.
  std::string Poses() const {
    return std::string(upRight.Enabled() ? "U" : "-") + (downRight.Enabled() ? "R" : "-") + (down.Enabled() ? "D" : "-") +
           (downRightOff.Enabled() ? "!" : "");
  }
  float ScaleX() const { return viewObject.LocalScale().x; }
};

using WorkerViewTests = ViewFixture;

TEST_F(WorkerViewTests, EachDirectionShowsOnePoseMirroredForTheLeftFacingOnes) {
  Compose();
  EXPECT_EQ(Poses(), "-R-") << "built facing BottomRight";
  EXPECT_EQ(ScaleX(), -2) << "+1 gives a negative x scale";
  struct Case {
    eDirection Direction;
    const char* Poses;
    float ScaleX;
  };
  // Left and right share a pose and differ in the sign of x: TopRight gives "U--" at -2 and
  // TopLeft gives "U--" at 2.
  for (const Case& c : {Case{eDirection::TopRight, "U--", -2}, Case{eDirection::BottomRight, "-R-", -2},
                        Case{eDirection::Bottom, "--D", -2}, Case{eDirection::TopLeft, "U--", 2},
                        Case{eDirection::BottomLeft, "-R-", 2}}) {
    SCOPED_TRACE(static_cast<int>(c.Direction));
    view.SetDirection(c.Direction);
    EXPECT_EQ(Poses(), c.Poses);
    EXPECT_EQ(ScaleX(), c.ScaleX);
    EXPECT_EQ(viewObject.LocalScale().y, 3);
  }
  // The last case was BottomLeft, so its pose and its scale of 2 are what must still be there.
  view.SetDirection(static_cast<eDirection>(7));
  EXPECT_EQ(Poses(), "-R-") << "an unknown direction changes nothing";
  EXPECT_EQ(ScaleX(), 2);
}

TEST_F(WorkerViewTests, HiddenItRemembersTheDirectionAndShowsItWhenItComesBack) {
  Compose(Effect("Dust"));
  // at() throws when no run effect was played, which ends the test before a missing element is
  // used.
  Engine::GameObject* dust = effects.Playables.at(0)->GetSceneObject();
  view.SetVisibility(false);
  EXPECT_TRUE(view.IsInvisible());
  EXPECT_EQ(Poses(), "---");
  EXPECT_FALSE(dust->ActiveSelf()) << "the run effect hides with the worker";
  // The direction is kept but not drawn: the x scale stays at the -2 of BottomRight until the view
  // is shown again, and then pose and mirroring change together.
  view.SetDirection(eDirection::TopLeft);
  EXPECT_EQ(Poses(), "---");
  EXPECT_EQ(ScaleX(), -2) << "no mirroring while hidden";
  view.SetVisibility(true);
  EXPECT_EQ(Poses(), "U--");
  EXPECT_EQ(ScaleX(), 2);
  EXPECT_TRUE(dust->ActiveSelf());
}

TEST_F(WorkerViewTests, TheRunEffectFollowsTheViewAndOutlivesIt) {
  Compose(Effect("Dust"), {});
  ASSERT_EQ(effects.Plays.size(), 1u);
  // The cast yields the address of the view's provider part, which is the one the player received.
  EXPECT_EQ(effects.Plays[0].Provider, static_cast<const Game::FX::IPositionProvider*>(&view));
  EXPECT_EQ(effects.Plays[0].Timeout, -1);
  Engine::GameObject* dust = effects.Playables[0]->GetSceneObject();
  EXPECT_EQ(dust->Parent(), &viewObject) << "it travels with the worker";
  // Destroys the component alone; the object it sat on remains, so the effect loses its parent
  // because the view lets go of it.
  world.Destroy(view);
  engine.StepFrame();
  // `dust` is a plain pointer, so the handle is asked first whether the object still exists.
  ASSERT_TRUE(effects.Playables[0]->Object.IsAlive());
  EXPECT_EQ(dust->Parent(), nullptr);
}

TEST_F(WorkerViewTests, TheTeleportEffectStaysWhereTheWorkerVanished) {
  Compose({}, Effect("Sparks"));
  EXPECT_TRUE(effects.Plays.empty()) << "no run effect without a template";
  // Moves the root and not the view; the view's position follows from its parent, and the effect
  // must start at that place. Without a parent of its own it does not move on with the worker.
  root.SetPosition({4, -2, 1});
  view.ShowTeleportationEffect();
  ASSERT_EQ(effects.Plays.size(), 1u);
  EXPECT_EQ(effects.Plays[0].Position, viewObject.Position());
  EXPECT_EQ(effects.Plays[0].Timeout, -1);
  EXPECT_EQ(effects.Playables[0]->GetSceneObject()->Parent(), nullptr);
}

TEST_F(WorkerViewTests, AViewWithoutOneOfItsPosesCannotBeBuilt) {
  // The pose has to be gone before the view is composed. From here on `down` refers to a destroyed
  // renderer, so Poses() must not be called in this test.
  world.Destroy(down.GetGameObject());
  engine.StepFrame();
  // The inner catch checks that the message names the missing pose and throws again, so that the
  // outer macro still sees the type of the error.
  EXPECT_THROW(
      {
        try {
          Compose();
        } catch (const DI::ResolveError& e) {
          EXPECT_NE(std::string(e.what()).find("\"down\""), std::string::npos) << e.what();
          throw;
        }
      },
      DI::ResolveError);
}

TEST_F(WorkerViewTests, ItsDepthFollowsItsHeightThroughTheDepthSorter) {
  Game::Managers::AlignManager::AlignManager sorter(engine);
  scope.Bind<Game::Managers::AlignManager::AlignManager>().FromInstance(sorter);
  Compose();
  EXPECT_EQ(sorter.TrackedCount(), 1);
  root.SetPosition({1, 3, 0});
  engine.StepFrame();
  // The depth is the height less an amount set by the layer: 3 - 100 = -97 here, and 2 - 120 =
  // -118 on Layer6 below.
  EXPECT_FLOAT_EQ(viewObject.Position().z, 3 - 100);
  view.Layer = Game::Components::EVirtualLayer::Layer6;
  root.SetPosition({1, 2, 0});
  engine.StepFrame();
  EXPECT_FLOAT_EQ(viewObject.Position().z, 2 - 120);
  // The sorter is local to this test while the scope belongs to the fixture and lives longer, so
  // the scope is disposed while the sorter still exists.
  scope.Dispose();
}

}  // namespace
}  // namespace WorkersTest
