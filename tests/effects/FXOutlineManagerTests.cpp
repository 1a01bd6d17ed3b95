/*
 * Drives an outline manager through its public calls and checks what it holds for each provider:
 * look, place, number shown and calls counted. All cases but the last build a bus and a manager by
 * hand and announce game states as signals; the last takes the manager from a booted level and
 * changes the state through the game. The provider is a fake whose fields are read again at each
 * Show, so a test edits them and calls Show once more to see the effect. Outlines are looked up by
 * provider, and the result of Find is fetched again after each change.
 */
#include <gtest/gtest.h>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Settings/OutlineSettings.h"
#include "platform/di/SignalBus.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Effects::EOutlineThickness;
using Game::Effects::EOutlineType;
using Game::Effects::IFXOutlineManager;
using Game::FX::FXOutlineManager;
using Game::Managers::GameManager::GameState;
using Game::Managers::GameManager::Signals::GameStateChangedSignal;

// An object whose outline look and place the test sets; no settings means none offered.
struct FakeOutlined final : Game::Effects::IOutlineProvider {
  Game::Entities::Settings::OutlineSettings Settings;
  bool HasSettings = true;
  Engine::Vec3 Position;
  const Game::Entities::Settings::OutlineSettings* GetOutlineSettings() const override {
    return HasSettings ? &Settings : nullptr;
  }
  Engine::Vec3 GetOutlinePosition() const override { return Position; }
  bool IsShowingOutline() const override { return true; }
  bool IsCheckPath() const override { return true; }
};

// The bus is declared before the manager and so is destroyed after it, because the manager is
// given the bus's address.
struct OutlineFixture {
  DI::SignalBus Bus;
  std::unique_ptr<FXOutlineManager> Manager;
  OutlineFixture() {
    // The signal is declared first. No separate start call follows: a manager that has only been
    // constructed already reacts to it.
    Bus.DeclareSignal<GameStateChangedSignal>();
    Manager = std::make_unique<FXOutlineManager>(&Bus);
  }
  // The second field is the previous state and stays Gameplay, so Enter(Gameplay) announces a
  // change from Gameplay to itself.
  void Enter(GameState state) { Bus.Fire(GameStateChangedSignal{state, GameState::Gameplay}); }
};

}  // namespace

TEST(FXOutlineManager, ShowTakesTheLookOfTheProvidersSettingsAtEveryCall) {
  OutlineFixture f;
  FakeOutlined house;
  house.Settings.Thickness = EOutlineThickness::Thin;
  house.Settings.Size = 1.5f;
  house.Position = {2, 3, 0};
  f.Manager->Show(house, EOutlineType::Red);
  const auto* shown = f.Manager->Find(house);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Type, EOutlineType::Red);
  EXPECT_EQ(shown->Thickness, EOutlineThickness::Thin);
  EXPECT_EQ(shown->Size, 1.5f);
  EXPECT_EQ(shown->Position, (Engine::Vec3{2, 3, 0}));

  // A second Show recolours the same outline and follows the object's new state and place.
  house.Settings.Thickness = EOutlineThickness::Middle;
  house.Position = {4, 3, 0};
  f.Manager->Show(house, EOutlineType::Green);
  EXPECT_EQ(f.Manager->ShownCount(), 1);
  shown = f.Manager->Find(house);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Type, EOutlineType::Green);
  EXPECT_EQ(shown->Thickness, EOutlineThickness::Middle);
  EXPECT_EQ(shown->Position, (Engine::Vec3{4, 3, 0}));
  // Calls are counted per Show and not per outline: two Shows for one provider give 2 here beside
  // a ShownCount of 1.
  EXPECT_EQ(f.Manager->ShowCalls(), 2);

  // A state that offers no outline look is drawn with the default one.
  house.HasSettings = false;
  // The provider now returns null settings, so neither Middle nor the size of 1.5 from the earlier
  // calls may linger on the outline.
  f.Manager->Show(house, EOutlineType::Gold);
  EXPECT_EQ(f.Manager->Find(house)->Thickness, EOutlineThickness::Fat);
  EXPECT_EQ(f.Manager->Find(house)->Size, 1);
}

TEST(FXOutlineManager, HideRemovesOnlyThatProvidersOutline) {
  OutlineFixture f;
  FakeOutlined a, b;
  f.Manager->Show(a, EOutlineType::Green);
  f.Manager->Show(b, EOutlineType::Red);
  f.Manager->Hide(a);
  f.Manager->Hide(a);  // nothing left to remove
  EXPECT_EQ(f.Manager->Find(a), nullptr);
  ASSERT_NE(f.Manager->Find(b), nullptr);
  // A Hide counts only when it finds an outline to remove, so two calls for the same provider give
  // 1.
  EXPECT_EQ(f.Manager->HideCalls(), 1);
}

TEST(FXOutlineManager, TheLevelsEndRemovesEveryOutlineAndLaterShowsAreIgnored) {
  struct Case {
    GameState State;
    bool Ends;
  };
  for (const Case& c : {Case{GameState::GameOver, true}, Case{GameState::Victory, true},
                        Case{GameState::Gameplay, false}, Case{GameState::PreGameplay, false}}) {
    SCOPED_TRACE(static_cast<int>(c.State));
    OutlineFixture f;
    FakeOutlined a, b;
    f.Manager->Show(a, EOutlineType::Green);
    f.Manager->Show(b, EOutlineType::Red);
    f.Enter(c.State);
    // The outlines are gone as soon as the signal has been fired, with no tick or frame in
    // between.
    EXPECT_EQ(f.Manager->ShownCount(), c.Ends ? 0 : 2);
    f.Manager->Show(a, EOutlineType::Green);
    EXPECT_EQ(f.Manager->Find(a) != nullptr, !c.Ends);
    EXPECT_EQ(f.Manager->IsUnspawned(), c.Ends);
    // Back in play (a restart builds a new level scope): this manager stays ended.
    f.Enter(GameState::Gameplay);
    // In the ending cases b was removed and this Show is refused. In the other two b has been out
    // since the start, so the check below also proves it survived both signals.
    f.Manager->Show(b, EOutlineType::Red);
    EXPECT_EQ(f.Manager->Find(b) != nullptr, !c.Ends);
  }
}

TEST(FXOutlineManager, ADisposedManagerNoLongerHearsTheGameState) {
  OutlineFixture f;
  FakeOutlined a;
  f.Manager->Show(a, EOutlineType::Green);
  // Dispose ends the listening but keeps the outlines: a is still found after Victory, a state
  // that empties a manager still listening.
  f.Manager->Dispose();
  f.Enter(GameState::Victory);
  EXPECT_NE(f.Manager->Find(a), nullptr);
  // Without a bus it shows and hides all the same.
  FXOutlineManager quiet(nullptr);
  quiet.Show(a, EOutlineType::Red);
  EXPECT_NE(quiet.Find(a), nullptr);
}

TEST(FXOutlineManager, TheLevelSceneHasOneThatEndsWithTheLevel) {
  RulesTest::LevelWorld world;
  // A fatal failure inside a constructor or helper leaves only that function, so the test has to
  // look for it and return before it uses the world.
  if (testing::Test::HasFatalFailure()) return;
  world.EnterLevel(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& level = world.Level();
  auto* outlines = level.TryResolve<IFXOutlineManager>();
  ASSERT_NE(outlines, nullptr);
  // The interface and the concrete type must resolve to one object; otherwise the counts read
  // below would belong to a different manager than the one shown to.
  EXPECT_EQ(static_cast<IFXOutlineManager*>(level.TryResolve<FXOutlineManager>()), outlines);
  FakeOutlined house;
  outlines->Show(house, EOutlineType::Green);
  EXPECT_EQ(level.Resolve<FXOutlineManager>().ShownCount(), 1);
  world.Game->Manager().ChangeState(GameState::GameOver);
  // The count is read after one step, so the removal need not happen inside ChangeState itself.
  world.Game->Step();
  EXPECT_EQ(level.Resolve<FXOutlineManager>().ShownCount(), 0);
  outlines->Show(house, EOutlineType::Green);
  EXPECT_EQ(level.Resolve<FXOutlineManager>().ShownCount(), 0);
}
