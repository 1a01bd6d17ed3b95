// The application's win stars, installed on their own in a scope of the booted game beside its
// global canvas, window manager and victory window.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "effects/FXWinStarManager/FXWinStar.h"
#include "effects/FXWinStarManager/FXWinStarInstaller.h"
#include "effects/FXWinStarManager/FXWinStarManager.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/FXWinStar/IFXWinStarManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/rules/LevelWorld.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;

// Has to match the time one World.Step advances, since the tests use it to turn frame counts into
// seconds and back.
constexpr double Frame = 1.0 / 30.0;

// The booted game with a scope of its own holding the stars, as the application scope will.
struct StarScope {
  // Declared first so that it outlives the scope, whose container is a child of the one this game
  // owns.
  RulesTest::LevelWorld World;
  std::unique_ptr<DI::Container> Scope;
  // Stays null when the world could not be set up, which is why each test looks at it before doing
  // anything else.
  Game::FX::FXWinStarManager* Manager = nullptr;

  StarScope() {
    if (testing::Test::HasFatalFailure()) return;
    auto& game = *World.Game;
    // The application's own win stars share the node: count only the stars this scope makes.
    OthersMade = Made();
    // As a child of the application's container, the scope can reach the services of the booted
    // game while keeping its own star manager and pool.
    Scope = game.contexts->ApplicationContainer()->CreateChild();
    Context::InstallContext context{*game.engine, *game.contexts, *Scope, {}, nullptr, true, 0};
    Game::FX::FXWinStarInstaller installer({game.engine->GetAssets().LoadPrefab("prefabs/fx/WinStar.json")}, context,
                                           *game.tweens);
    // The order is fixed: bindings first, then initialization, then the manager is resolved for
    // the tests.
    Scope->Install(installer);
    Scope->Initialize();
    Manager = &Scope->Resolve<Game::FX::FXWinStarManager>();
  }
  ~StarScope() {
    // The scope is empty when the constructor returned early.
    if (Scope) Scope->Dispose();
  }
  Engine::GameObject& Items() {
    // The result of Find is used unchecked, so the global canvas must have a node of this name.
    return *World.Game->Resolve<Game::UI::UIGlobalCanvas>().GetGameObject().Find("FXWinItems");
  }
  // Stars waiting in a pool are inactive, so this lists the borrowed ones. The application's own
  // stars are not filtered out and must be at rest for the lists to be right.
  std::vector<Engine::GameObject*> Shown() {
    std::vector<Engine::GameObject*> shown;
    for (Engine::GameObject* child : Items().Children())
      if (child->Get<Game::FX::FXWinStar>() && child->ActiveSelf()) shown.push_back(child);
    return shown;
  }
  int OthersMade = 0;
  int Made() {
    // OthersMade is still 0 when the constructor calls this, so that first call returns every star
    // present. If it finds 1 and the node later holds 3, the result is 2.
    int made = -OthersMade;
    for (Engine::GameObject* child : Items().Children()) made += child->Get<Game::FX::FXWinStar>() ? 1 : 0;
    return made;
  }
  Game::Managers::AsyncManager::AsyncManager& Async() { return World.App<Game::Managers::AsyncManager::AsyncManager>(); }
  bool Running(Engine::RoutineHandle routine) { return World.Game->engine->Routines().IsRunning(routine); }
  // The first field is the new state and the second the one being left. Only the signal is fired;
  // the game's own state is not changed.
  void LeaveVictory() { World.Bus().Fire(GameStateChangedSignal{GameState::Map, GameState::Victory}); }
};

TEST(FXWinStarInstaller, OneStarWaitsUnderTheWinItemsAndBorrowedStarsComeBackAsTheyWereMade) {
  StarScope f;
  if (!f.Manager) return;
  EXPECT_EQ(&f.Scope->Resolve<Game::FX::IFXWinStarManager>(), f.Manager);
  EXPECT_EQ(f.Made(), 1) << "the pool starts with one star";
  EXPECT_TRUE(f.Shown().empty());
  const Engine::ScreenSize screen = f.World.Game->engine->Screen();
  // A fixed share of the screen: at 1000 by 500 the point would be {200, 150, 0}.
  EXPECT_EQ(f.Manager->ParkingPoint(),
            (Engine::Vec3{0.2f * static_cast<float>(screen.Width), 0.3f * static_cast<float>(screen.Height), 0}));

  Engine::GameObject& first = f.Manager->SpawnCustom({100, 200, 0});
  Engine::GameObject& second = f.Manager->SpawnCustom({300, 40, 0});
  EXPECT_EQ(f.Made(), 2) << "the pool grows by one";
  EXPECT_EQ(first.Position(), (Engine::Vec3{100, 200, 0}));
  EXPECT_EQ(second.Position(), (Engine::Vec3{300, 40, 0}));
  auto* rect = first.Get<Game::FX::FXWinStar>()->GetRectTransform();
  ASSERT_NE(rect, nullptr);
  // Read before the test distorts the star, to have the original anchors to compare with.
  const Engine::Vec2 anchorMin = rect->AnchorMin(), anchorMax = rect->AnchorMax();
  // What the star chest's own flight leaves behind.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 0});
  first.SetLocalScale({3, 3, 1});
  first.SetLocalRotation(Engine::Quat::FromZDegrees(40));
  // The return has to undo all four changes, or the next borrower would get a stretched, enlarged
  // or tilted star. The position needs no reset, as SpawnCustom is given a new one.
  f.Manager->CustomDespawn(first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(rect->AnchorMin(), anchorMin);
  EXPECT_EQ(rect->AnchorMax(), anchorMax);
  EXPECT_EQ(first.LocalScale(), (Engine::Vec3{1, 1, 1}));
  EXPECT_EQ(first.LocalRotation(), Engine::Quat::Identity());
  // If a second return put the star in the pool twice, two later borrowers could be handed the
  // same one.
  f.Manager->CustomDespawn(first);  // not out: nothing
  EXPECT_EQ(f.Shown(), std::vector<Engine::GameObject*>{&second});
  EXPECT_EQ(&f.Manager->SpawnCustom({0, 0, 0}), &first) << "the returned star is the next one out";
}

TEST(FXWinStarManager, TheOwnFlightParksTheStarThenFinishesItOnceTheVictoryWindowShows) {
  StarScope f;
  if (!f.Manager) return;
  auto& canvas = f.World.Game->Resolve<Game::UI::UIGlobalCanvas>();
  const Engine::Vec3 world{2, -1, 0};
  Engine::Vec3 expected = world;
  // Without a camera the world position is expected unchanged; with one it is projected onto the
  // canvas's screen, with z set to 0.
  if (Render::Camera* camera = canvas.GetCamera()) {
    const Engine::Vec2 p = camera->WorldToScreen(world, canvas.GetCanvas()->Screen());
    expected = {p.x, p.y, 0};
  }
  int started = 0;
  std::vector<Engine::GameObject*> shownAtStart;
  // The routine runs up to its first wait inside StartRoutine, so this callback has been called
  // before the next line is reached. It notes the stars shown at that moment.
  auto show = f.Async().StartRoutine(f.Manager->Show(world, [&] {
    ++started;
    shownAtStart = f.Shown();
  }));
  EXPECT_EQ(started, 1) << "the start is told at once";
  ASSERT_EQ(shownAtStart.size(), 1u) << "with the star out";
  Engine::GameObject& star = *shownAtStart.front();
  EXPECT_EQ(star.Position(), expected) << "at the screen point of the world position";
  EXPECT_EQ(f.Manager->Droppable(), star.Get<Game::FX::FXWinStar>());
  int frames = 0;
  // The limit of 30 frames keeps a routine that never ends from hanging the test.
  while (f.Running(show) && frames < 30) {
    f.World.Step();
    ++frames;
  }
  // 0.12 s is 3.6 frames, so a whole number of frames cannot hit it exactly; the tolerance of one
  // and a half frames covers the rounding.
  EXPECT_NEAR(frames * Frame, 0.12, 1.5 * Frame) << "the caller goes on while the star flies";
  // 0.9 s is 27 frames. The added one makes up for the cast, which would cut a result just under
  // 27 down to 26.
  f.World.Step(static_cast<int>(0.9 / Frame) + 1);
  EXPECT_EQ(star.Position(), f.Manager->ParkingPoint());
  EXPECT_NEAR(star.LocalScale().x, 3, 1e-3f);
  EXPECT_EQ(f.Manager->RunningSequences(), 0) << "a finished flight leaves the list";

  int ended = 0;
  auto finish = f.Async().StartRoutine(f.Manager->Continue([&] { ++ended; }));
  // A full second passes without the window, longer than the whole finish takes, so the routine is
  // held by the wait alone.
  f.World.Step(30);
  EXPECT_TRUE(f.Running(finish)) << "no victory window yet";
  EXPECT_TRUE(star.ActiveSelf());
  using Game::UI::Windows::WinWindow::WinWindow;
  Game::UI::Windows::WinWindowParams won;
  won.CurrentLevel = 1;
  f.World.Game->Windows().Show<WinWindow>({std::any(won)});
  auto& window = f.World.Game->Windows().GetWindow<WinWindow>();
  frames = 0;
  // -1 means the window has not been seen showing. The first frame in which it is seen becomes the
  // zero point for the timing below.
  int shownAt = -1;
  float largest = 0, tilt = 0;
  while (ended == 0 && frames < 200) {
    f.World.Step();
    ++frames;
    if (shownAt < 0 && window.IsShowing()) shownAt = frames;
    // Scale and tilt are sampled in every frame, because the star's return to the pool resets both
    // before the loop ends.
    largest = std::max(largest, star.LocalScale().x);
    tilt = std::min(tilt, star.LocalRotation().ZDegrees());
  }
  ASSERT_EQ(ended, 1);
  ASSERT_GT(shownAt, 0);
  // The expected 0.9 s is 27 frames, counted from the frame in which the window was first seen and
  // not from the call to Show.
  EXPECT_NEAR((frames - shownAt) * Frame, 0.1 + 0.8, 2.5 * Frame) << "0.1 s after the window shows, 0.8 s of finish";
  EXPECT_NEAR(largest, 3, 1e-3f) << "it shrinks from 3 towards 2.5";
  EXPECT_NEAR(tilt, -15, 0.5f);
  EXPECT_FALSE(star.ActiveSelf()) << "back in the pool";
  EXPECT_EQ(f.Manager->RunningSequences(), 0);
}

TEST(FXWinStarManager, LeavingTheVictoryMidFlightTakesTheStarBackAndStopsItsFlight) {
  StarScope f;
  if (!f.Manager) return;
  int ended = 0;
  // An empty start callback is accepted.
  f.Async().StartRoutine(f.Manager->Show({0, 0, 0}, {}));
  // Five frames are about 0.17 s: Show has handed control back after 0.12 s, but the flight is
  // still under way and counts as one sequence.
  f.World.Step(5);
  ASSERT_EQ(f.Shown().size(), 1u);
  Engine::GameObject& star = *f.Shown().front();
  const Engine::Vec3 stopped = star.Position();
  EXPECT_EQ(f.Manager->RunningSequences(), 1);
  // Started in mid flight, so leaving the victory meets both a moving star and a waiting finish.
  auto finish = f.Async().StartRoutine(f.Manager->Continue([&] { ++ended; }));
  f.World.Bus().Fire(GameStateChangedSignal{GameState::Victory, GameState::Gameplay});  // entering it: nothing
  EXPECT_EQ(f.Manager->RunningSequences(), 1);
  f.LeaveVictory();
  EXPECT_TRUE(f.Shown().empty());
  EXPECT_EQ(f.Manager->RunningSequences(), 0);
  EXPECT_EQ(f.Manager->Droppable(), nullptr);
  // 40 frames are about 1.3 s, more than the flight had left. A sequence that was still running
  // would have moved the star by now.
  f.World.Step(40);
  EXPECT_EQ(star.Position(), stopped) << "stopped where it was, not completed";
  EXPECT_TRUE(f.Running(finish)) << "the finish still waits for a victory window";
  EXPECT_EQ(ended, 0);
  f.LeaveVictory();  // again, with nothing out: nothing
  // The star went back to the pool and was not replaced: the scope still has the one it started
  // with.
  EXPECT_EQ(f.Made(), 1);
}

}  // namespace
