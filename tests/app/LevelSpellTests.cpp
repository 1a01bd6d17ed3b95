// Level 2 of the packaged game played headless: its spell bar fills from the level's own refill,
// its one spell button lights up, a tap on it casts the spell, and the icon drains until it locks.
#include <gtest/gtest.h>

#include <vector>

#include "hud/UISpellBar/UISpellBar.h"
#include "hud/UISpellBar/UISpellButton.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"

namespace {

using Game::Managers::SpellManager::ESpellType;
using Game::UI::UISpellButton;
using LevelPlay::LevelTapper;
using LevelPlay::PackagedGame;

TEST(PackagedGame, Level2sSpellButtonTurnsReadyATapCastsItThenItsIconDrainsAndItLocks) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  ASSERT_TRUE(game.StartLevel(2));
  LevelTapper finger(game.World(), {});
  ASSERT_TRUE(finger.StartPlay());

  auto& bar = game.Level().Resolve<Game::UI::UISpellBar>();
  ASSERT_EQ(bar.Buttons().size(), 1u);
  UISpellButton& button = *bar.Buttons()[0];
  ASSERT_EQ(button.GetSpellType(), ESpellType::Acceleration);
  EXPECT_EQ(button.State(), UISpellButton::EState::Lock);
  std::vector<ESpellType> started;
  auto listen = game.Level().Resolve<DI::SignalBus>().Subscribe<Game::Managers::SpellManager::Signals::SpellStartedSignal>(
      [&](const Game::Managers::SpellManager::Signals::SpellStartedSignal& s) { started.push_back(s.SpellType); });

  // 30 points at half a point a second: a minute of play.
  ASSERT_TRUE(finger.PlayUntil([&] { return button.IsAviability(); }, 75 * 60)) << "the mana never reached the button";
  finger.Tap(finger.ScreenPointOf(button.GetGameObject()));
  game.World().Step();
  EXPECT_EQ(started, std::vector<ESpellType>{ESpellType::Acceleration});
  ASSERT_EQ(button.State(), UISpellButton::EState::Applying);
  const float full = button.GetImage("IconOn")->FillAmount();
  ASSERT_TRUE(finger.PlayUntil([&] { return button.Timeout() < 7.5f; }, 20 * 60));
  EXPECT_LT(button.GetImage("IconOn")->FillAmount(), full) << "the icon drains";
  ASSERT_TRUE(finger.PlayUntil([&] { return button.State() == UISpellButton::EState::Lock; }, 20 * 60))
      << "the effect time never ran out";
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
