/*
 * Follows the credits from text line to screen and back to the menu. A line is parsed into a label
 * and names, a parsed line becomes a copy of a hidden source block, and the list scrolls until its
 * end or a key press asks for the menu. The parsing test calls ParseLine alone; the others boot a
 * whole test world on a supplied credits text, switch to the Title state and step until a
 * TitlePlayer exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FrameTestWorld.h"
#include "frame/Boot/TitlePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace FrameTest;
using Game::Boot::TitlePlayer;

namespace {

// One input line with its expected result; Block says whether the line parses to anything, and
// Label and Names count only when it does.
struct LineCase {
  const char* Line;
  bool Block;
  const char* Label;
  std::vector<std::string> Names;
};

}  // namespace

TEST(TitlePlayer, ParsesLabelsAndNamesOfACreditsLine) {
  // The rules shown here: label and names are trimmed, a line without ':' is all label with one
  // empty name, and a second ':' ends the names, so "10:30, later" yields just "10". Only blank
  // lines give no block; an empty label is accepted.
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

// The text is offered under the path of the credits file. Frames of 0.125 s are exact in binary,
// so run times such as 1.0 are met without rounding.
FrameTestWorld::Options WithCredits(std::string text) {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  options.FrameDelta = 0.125;
  options.WithDrawing = true;
  options.Files.emplace_back("Titles/titles.txt", std::move(text));
  return options;
}

// Only changes from Title count, since booting to the menu in OpenCredits also enters that state.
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
  // The blocks are copies of the block source, made under its parent; the source itself is hidden.
  const auto& children = content->GetGameObject().Children();
  // One hidden source and three blocks: the blank line between the first two entries makes none.
  ASSERT_EQ(children.size(), 4u);
  ASSERT_EQ(children[0], titles.blockSource.Get());
  EXPECT_FALSE(children[0]->ActiveSelf());
  const std::vector<Engine::GameObject*> blocks(children.begin() + 1, children.end());
  for (auto* block : blocks) EXPECT_TRUE(block->ActiveInHierarchy()) << block->Name();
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
  // Sixty lines make the list long enough that its end, which would also close the credits, stays
  // out of reach during the test.
  FrameTestWorld world(WithCredits(ManyLines(60)));
  auto& titles = OpenCredits(world);
  ASSERT_GT(titles.scrollRect->VerticalNormalizedPosition(), 0.99f);
  // 1.5 s is past the first second, after which reaching the end may close the credits, but short
  // of the two seconds a key must wait.
  ASSERT_TRUE(world.RunUntil([&] { return titles.runTimeout >= 1.5f; }, 40));
  world.Backend->Next().AnyPressed = true;
  world.Step();
  EXPECT_EQ(MenuRequests(world), 0);
  EXPECT_TRUE(titles.Enabled());
  float scrolled = titles.scrollRect->VerticalNormalizedPosition();
  // The list has started to move yet is still near the top, so the close further down comes from
  // the key and not from reaching the end.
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
  // At exactly 1.0 s the credits still stay; the next frame, at 1.125 s, is the first one past the
  // limit.
  ASSERT_TRUE(world.RunUntil([&] { return titles.runTimeout >= 1.0f; }, 20));
  EXPECT_EQ(MenuRequests(world), 0);
  world.Step();
  EXPECT_EQ(MenuRequests(world), 1);
}

TEST(TitlePlayer, ACustomTagPlacesACopyOfItsSourceUnderThatSourcesParentAndHidesEverySource) {
  // The real scene is loaded and edited in memory: a Logo with id 4 joins the canvas, and the
  // TitlePlayer component gets the tag [logo] paired with a reference to that id.
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "scenes" / "titles.json");
  auto scene = nlohmann::json::parse(in);
  auto& canvas = scene["objects"][0];
  canvas["children"].push_back(nlohmann::json::parse(R"({
      "name": "Extras",
      "components": [{"type": "RectTransform"}],
      "children": [{"name": "Logo", "id": 4, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [0, 80]}},
          {"type": "Text", "fields": {"text": "Hearthvale"}}]}]})"));
  for (auto& component : canvas["components"]) {
    if (component["type"] != "TitlePlayer") continue;
    component["fields"]["customTags"] = {"[logo]"};
    component["fields"]["customSources"] = nlohmann::json::array({{{"ref", 4}}});
  }
  FrameTestWorld::Options options = WithCredits("Design: Ada\n[logo]: anything\nQA: Henrik\n");
  options.Files.emplace_back("scenes/titles.json", scene.dump());
  FrameTestWorld world(options);
  auto& titles = OpenCredits(world);

  ASSERT_EQ(titles.customSources.size(), 1u);
  Engine::GameObject* logo = titles.customSources[0].Get();
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->ActiveSelf());
  const auto& extras = logo->Parent()->Children();
  // The source and one copy of it. The copy keeps the source's text: "anything" after the tag is
  // not shown.
  ASSERT_EQ(extras.size(), 2u);
  EXPECT_EQ(extras[0], logo);
  EXPECT_TRUE(extras[1]->ActiveInHierarchy());
  EXPECT_EQ(extras[1]->Get<UI::Text>()->GetText(), "Hearthvale");
  // The two other lines are blocks under the block source's parent, which is hidden too.
  EXPECT_EQ(titles.scrollRect->Content()->GetGameObject().Children().size(), 3u);
  EXPECT_FALSE(titles.blockSource->ActiveSelf());
  // An error in the log fails the test even when the objects above look right.
  for (const auto& e : world.Log->Entries()) EXPECT_NE(e.Level, Engine::LogLevel::Error) << e.Text;
}
