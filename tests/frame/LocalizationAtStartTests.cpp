// The language is chosen when the application scope comes up, before anything asks for a text, and
// the menu shows the texts of the chosen table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "tests/frame/FrameTestWorld.h"

using namespace FrameTest;
using Game::Localization::LocalizationSystem;

namespace {

// The shipped content, with "cfg/main.ini" replaced when a text is given.
FrameTestWorld::Options Content(const char* mainIni = nullptr) {
  FrameTestWorld::Options options;
  options.WithSplashPictures = false;
  if (mainIni) options.Files.emplace_back("cfg/main.ini", mainIni);
  return options;
}

std::string MenuTitle(FrameTestWorld& world) {
  auto* canvas = world.engine->GetWorld().FindByName("MenuCanvas");
  auto* title = canvas ? canvas->Find("Title") : nullptr;
  auto* text = title ? title->Get<UI::Text>() : nullptr;
  return text ? text->GetText() : "<no title>";
}

int Selections(const FrameTestWorld& world) {
  int count = 0;
  for (const auto& e : world.Log->Entries()) count += e.Text.rfind("Select localization id: ", 0) == 0;
  return count;
}

}  // namespace

TEST(LocalizationAtStart, TheLanguageIsChosenWhenTheApplicationScopeComesUpThoughNobodyAskedForATextYet) {
  FrameTestWorld world(Content());
  world.Boot();
  // The shipped configuration names English: one selection, and it stops there.
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Info, "Select localization id: en"));
  EXPECT_EQ(Selections(world), 1);
}

TEST(LocalizationAtStart, TheConfiguredLanguageThenTheStoredAndTheDevicesOneDecideWhatTheMenuTitleSays) {
  struct Case {
    const char* MainIni;  // null: the shipped one
    const char* Device;
    const char* Language;
    const char* Title;
    int Selections;
  };
  const Case cases[] = {
      {nullptr, "ru_RU", "en", "Menu", 1},                 // the configuration wins over the device
      {"[main]\nlanguage=de\n", "", "de", "Menü", 1},
      {"[main]\nportal=hearthvale\n", "ru", "ru", "Меню", 2},  // no language: the default, then the device
      {"[main]\nlanguage=xx\n", "de_AT", "de", "Menü", 2},     // no table for it: likewise
      {"[main]\nlanguage=xx\n", "ja", "en", "Menu", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.MainIni ? c.MainIni : "shipped") + " / " + c.Device);
    FrameTestWorld world(Content(c.MainIni));
    world.language.Set(c.Device);
    world.BootToMenu();
    EXPECT_EQ(world.Resolve<LocalizationSystem>().CurrentLocalization(), c.Language);
    EXPECT_EQ(MenuTitle(world), c.Title);
    EXPECT_EQ(Selections(world), c.Selections);
  }
}

TEST(LocalizationAtStart, TheMenuTitleFollowsEveryLanguageSelection) {
  FrameTestWorld world(Content());
  world.BootToMenu();
  auto& texts = world.Resolve<LocalizationSystem>();
  texts.SelectAsset("ru");
  EXPECT_EQ(MenuTitle(world), "Меню");
  texts.SelectAsset("de");
  EXPECT_EQ(MenuTitle(world), "Menü");
  texts.SelectAsset("xx");  // no such table: nothing changes
  EXPECT_EQ(MenuTitle(world), "Menü");
}

TEST(LocalizationAtStart, EveryTextOnTheMenuComesFromTheEnglishTable) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "localization" / "en.json");
  auto table = nlohmann::json::parse(in);
  std::set<std::string> english(table["Values"].begin(), table["Values"].end());
  FrameTestWorld world(Content());
  world.BootToMenu();
  int shown = 0;
  for (auto* text : world.engine->GetWorld().FindAll<UI::Text>()) {
    // Hidden texts (the developer's frame-rate readout) are not on the menu.
    if (text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
    // The version label shows the game's version ("v0.1.0"), which no language translates.
    if (text->GetGameObject().Name() == "Version") {
      EXPECT_EQ(text->GetText().rfind('v', 0), 0u) << text->GetGameObject().Path() << ": " << text->GetText();
      continue;
    }
    // Counts and clock times (the menu's coins, lives, the next life's timer) are numbers, in no table.
    const std::string& shownText = text->GetText();
    if (shownText.find_first_not_of("0123456789:") == std::string::npos) continue;
    ++shown;
    EXPECT_TRUE(english.count(text->GetText())) << text->GetGameObject().Path() << ": " << text->GetText();
  }
  EXPECT_GE(shown, 1);
}
