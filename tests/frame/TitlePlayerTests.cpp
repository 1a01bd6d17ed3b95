#include <gtest/gtest.h>

#include "FrameTestWorld.h"
#include "frame/Boot/TitlePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace FrameTest;
using Game::Boot::TitlePlayer;

namespace {

struct LineCase {
  const char* Line;
  bool Block;
  const char* Label;
  std::vector<std::string> Names;
};

}  // namespace

TEST(TitlePlayer, ParsesLabelsAndNamesOfACreditsLine) {
  const LineCase cases[] = {
      {"  Art: Maren Holt ,  Idris Calloway  ", true, "Art", {"Maren Holt", "Idris Calloway"}},
      {"Hearthvale", true, "Hearthvale", {""}},
      {"Time: 10:30, later", true, "Time", {"10"}},
      {"Thanks:", true, "Thanks", {""}},
      {": nobody", true, "", {"nobody"}},
      {"   ", false, "", {}},
      {"", false, "", {}},
  };
  for (const auto& c : cases) {
    auto line = TitlePlayer::ParseLine(c.Line);
    ASSERT_EQ(line.has_value(), c.Block) << c.Line;
    if (!line) continue;
    EXPECT_EQ(line->Label, c.Label) << c.Line;
    EXPECT_EQ(line->Names, c.Names) << c.Line;
  }
}

namespace {

std::string ManyLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "Role " + std::to_string(i) + ": Someone " + std::to_string(i) + "\n";
  return text;
}

// Boots to the menu, opens the credits and steps until their player exists.
TitlePlayer& OpenCredits(FrameTestWorld& world) {
  world.BootToMenu();
  world.Manager().ChangeState(GameState::Title);
  EXPECT_TRUE(world.RunUntil([&] { return world.engine->GetWorld().FindFirst<TitlePlayer>() != nullptr; }));
  return *world.engine->GetWorld().FindFirst<TitlePlayer>();
}

FrameTestWorld::Options WithCredits(std::string text) {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  options.FrameDelta = 0.125;
  options.WithDrawing = true;
  options.Files.emplace_back("Titles/titles.txt", std::move(text));
  return options;
}

int MenuRequests(const FrameTestWorld& world) {
  int count = 0;
  for (const auto& s : world.StateChanges)
    if (s.NewGameState == GameState::Menu && s.OldGameState == GameState::Title) ++count;
  return count;
}

}  // namespace

TEST(TitlePlayer, BuildsOneBlockPerLineWithTheLabelLeftAndTheNamesRight) {
  FrameTestWorld world(WithCredits("Design: Ada, Lin\n\nHearthvale\nQA: Henrik: Dahl\n"));
  auto& titles = OpenCredits(world);
  auto* content = titles.scrollRect->Content();
  ASSERT_NE(content, nullptr);
  const auto& blocks = content->GetGameObject().Children();
  ASSERT_EQ(blocks.size(), 3u);
  auto text = [](Engine::GameObject* block, const char* child) {
    return block->Find(child)->Get<UI::Text>()->GetText();
  };
  EXPECT_EQ(text(blocks[0], "Left"), "Design");
  EXPECT_EQ(text(blocks[0], "Right"), "Ada\nLin");
  EXPECT_TRUE(blocks[0]->Find("Right")->ActiveSelf());
  EXPECT_EQ(text(blocks[1], "Left"), "Hearthvale");
  EXPECT_FALSE(blocks[1]->Find("Right")->ActiveSelf()) << "a line without ':' hides the names";
  EXPECT_EQ(text(blocks[2], "Left"), "QA");
  EXPECT_EQ(text(blocks[2], "Right"), "Henrik");
  // Blocks stack downwards.
  EXPECT_GT(blocks[0]->Position().y, blocks[1]->Position().y);
  EXPECT_GT(blocks[1]->Position().y, blocks[2]->Position().y);
}

TEST(TitlePlayer, AKeyInTheFirstTwoSecondsDoesNotCloseTheCreditsAndOneAfterwardsDoes) {
  FrameTestWorld world(WithCredits(ManyLines(60)));
  auto& titles = OpenCredits(world);
  ASSERT_GT(titles.scrollRect->VerticalNormalizedPosition(), 0.99f);
  ASSERT_TRUE(world.RunUntil([&] { return titles.runTimeout >= 1.5f; }, 40));
  world.Backend->Next().AnyPressed = true;
  world.Step();
  EXPECT_EQ(MenuRequests(world), 0);
  EXPECT_TRUE(titles.Enabled());
  float scrolled = titles.scrollRect->VerticalNormalizedPosition();
  EXPECT_LT(scrolled, 1.0f);
  EXPECT_GT(scrolled, 0.9f);

  ASSERT_TRUE(world.RunUntil([&] { return titles.runTimeout > 2.0f; }, 40));
  world.Backend->Next().AnyPressed = true;
  world.Step();
  EXPECT_EQ(MenuRequests(world), 1);
  EXPECT_FALSE(titles.Enabled());
  world.Backend->Next().AnyPressed = true;
  world.Step();
  EXPECT_EQ(MenuRequests(world), 1) << "the menu is asked for once";
}

TEST(TitlePlayer, ReachingTheEndClosesTheCreditsOnlyAfterTheFirstSecond) {
  FrameTestWorld world(WithCredits("Design: Ada\n"));  // too short to scroll: at the end at once
  auto& titles = OpenCredits(world);
  EXPECT_FLOAT_EQ(titles.scrollRect->VerticalNormalizedPosition(), 0);
  ASSERT_TRUE(world.RunUntil([&] { return titles.runTimeout >= 1.0f; }, 20));
  EXPECT_EQ(MenuRequests(world), 0);
  world.Step();
  EXPECT_EQ(MenuRequests(world), 1);
}
