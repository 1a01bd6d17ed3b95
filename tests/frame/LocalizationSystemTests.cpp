/*
 * Checks how the localisation system picks a language and looks up texts, first over in-memory
 * tables and then over the authored JSON files. The first group builds a Texts, may store a
 * language in its profile, calls Initialize or SelectAsset, and reads back the current language,
 * the number of change signals and the log. The signal count matters as much as the final
 * language, since it shows how many selections succeeded on the way. The content tests read the
 * tables straight from the source folder or start an audio test world that loads them through the
 * installer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AudioTestWorld.h"
#include "frame/Configuration/ConfigurationManager.h"
#include "frame/Localization/FixedDeviceLanguage.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/di/SignalBus.h"

using Game::Localization::FixedDeviceLanguage;
using Game::Localization::LocalizationAsset;
using Game::Localization::LocalizationSystem;
using Game::Localization::Signals::LocalizationChangedSignal;

namespace {

// Fills two parallel lists, so a key and its text share an index. Repeated keys are passed on as
// given, which the test for repeated keys relies on.
LocalizationAsset Table(std::string id, std::vector<std::pair<std::string, std::string>> entries) {
  LocalizationAsset a{std::move(id), {}, {}};
  for (auto& [k, v] : entries) {
    a.Keys.push_back(k);
    a.Values.push_back(v);
  }
  return a;
}

// Each table's only text names its own id, so one lookup of "ui.hello" tells which table answered.
std::vector<LocalizationAsset> Languages(std::initializer_list<const char*> ids) {
  std::vector<LocalizationAsset> out;
  for (const char* id : ids) out.push_back(Table(id, {{"ui.hello", std::string("hello in ") + id}}));
  return out;
}

// A localisation system over in-memory tables, a profile, a device language and, when `mainIni` is
// given, a configuration registry that loads "cfg/main.ini" (holding that text; missing when it is
// empty); it counts the change signals and captures the log.
struct Texts {
  explicit Texts(std::vector<LocalizationAsset> assets, std::string device = "en", bool withProfile = true,
                 const char* mainIni = nullptr) {
    bus.DeclareSignal<LocalizationChangedSignal>();
    // The handler captures this, so a Texts must stay where it was built. Subscribing and adding
    // the sink come before the system is created, so whatever its constructor reports is caught as
    // well.
    subscription = bus.Subscribe<LocalizationChangedSignal>([this] { ++changes; });
    log.AddSink(sink);
    language.Set(std::move(device));
    if (mainIni) {
      if (*mainIni) packaged.AddText("cfg/main.ini", mainIni);
      Game::Configuration::ConfigurationManagerInstaller::Settings settings;
      settings.AutoLoad = {"main"};
      configuration = std::make_unique<Game::Configuration::ConfigurationManager>(packaged, settings, log);
    }
    if (!withProfile) saves.Active = nullptr;
    // Without `mainIni` the configuration pointer passed here is null, which stands for a game
    // with no configuration at all.
    system = std::make_unique<LocalizationSystem>(assets, "en", saves, configuration.get(), bus, language, log);
  }
  AudioTest::TestSaves saves;
  Engine::MemoryPackagedData packaged;
  std::unique_ptr<Game::Configuration::ConfigurationManager> configuration;
  DI::SignalBus bus;
  DI::Subscription subscription;
  int changes = 0;
  FixedDeviceLanguage language;
  Engine::Log log;
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
  // Declared last and so destroyed first, while the saves, configuration, bus, language and log it
  // was given still exist.
  std::unique_ptr<LocalizationSystem> system;
};

}  // namespace

TEST(LocalizationSystem, AMissingKeyGivesTheKeyAndOneErrorPerLookup) {
  Texts t({Table("en", {{"ui.window.pause.pause", "Pause"}})});
  EXPECT_EQ(t.system->_("ui.window.pause.pause"), "Pause");
  EXPECT_TRUE(t.system->IsLocalized("ui.window.pause.pause"));
  EXPECT_FALSE(t.system->IsLocalized("ui.nope"));
  // IsLocalized has just missed "ui.nope" without logging; the errors counted below come from the
  // two lookups with _ alone.
  EXPECT_TRUE(t.sink->Entries().empty());
  EXPECT_EQ(t.system->_("ui.nope"), "ui.nope");
  EXPECT_EQ(t.system->_("ui.nope"), "ui.nope");
  EXPECT_EQ(t.sink->Count("Key ui.nope no found in localization"), 2);
}

// All {0} are replaced first, then all {1} in the result. With "x{1}y" and "B", the text becomes
// "x{1}y and {1}, then x{1}y again" after the first pass and "xBy and B, then xBy again" after the
// second.
TEST(LocalizationSystem, ArgumentsFillTheirNumberedPlaceholdersOneIndexAfterTheOther) {
  Texts t({Table("en", {{"two", "{0} and {1}, then {0} again"},
                        {"plain", "no placeholders"},
                        {"three", "{0}/{1}/{2}"},
                        {"none", "{0}"}})});
  struct Case {
    const char* Key;
    std::vector<std::string> Args;
    const char* Text;
  };
  const std::vector<Case> cases = {
      {"two", {"A", "B"}, "A and B, then A again"},
      {"plain", {"A", "B"}, "no placeholders"},
      {"two", {"x{1}y", "B"}, "xBy and B, then xBy again"},  // the first argument's own {1} is filled too
      {"three", {"1"}, "1/{1}/{2}"},                          // placeholders without an argument stay
      {"none", {}, "{0}"},
      {"missing.{0}", {"Z"}, "missing.Z"},                    // the key itself, formatted
  };
  for (const auto& c : cases) EXPECT_EQ(t.system->_(c.Key, c.Args), c.Text) << c.Key;
  EXPECT_EQ(t.system->_("two", {"left", "right"}), "left and right, then left again");
}

// Initialize selects twice here: first the stored language, or the default when none is stored,
// then the device's. With "ja" on the device and "de" stored, "de" is selected and then the
// default "en", because the unknown device language maps to the default and not back to the stored
// one. That is why each row expects two signals.
TEST(LocalizationSystem, TheDeviceLanguageDecidesOverTheProfileAndAnUnknownOneFallsBackToTheDefault) {
  struct Case {
    const char* Device;
    const char* Stored;
    const char* Expected;
    int Changes;
  };
  for (Case c : {Case{"it", "de", "it", 2}, Case{"ja", "de", "en", 2}, Case{"de_AT", "it", "de", 2},
                 Case{"", "it", "en", 2}, Case{"ru", "", "ru", 2}}) {
    Texts t(Languages({"en", "de", "it", "ru"}), c.Device);
    // An empty Stored leaves the profile without a language instead of storing an empty id.
    if (*c.Stored) t.saves.GetActiveStorage()->SetLocalizationAssetId(c.Stored);
    t.system->Initialize();
    EXPECT_EQ(t.system->CurrentLocalization(), c.Expected) << c.Device;
    EXPECT_EQ(t.changes, c.Changes) << c.Device;
    EXPECT_EQ(t.system->_("ui.hello"), std::string("hello in ") + c.Expected);
  }
}

TEST(LocalizationSystem, ALanguageWithoutATableOnTheDeviceKeepsTheProfilesChoiceWhenItIsTheDefaultThatIsMissing) {
  Texts t(Languages({"de", "ru"}), "ja");  // "en" is the default but has no table
  t.saves.GetActiveStorage()->SetLocalizationAssetId("ru");
  t.system->Initialize();
  EXPECT_EQ(t.system->CurrentLocalization(), "ru");
  // The stored "ru" gives the one signal. The device's "ja" then maps to "en", whose selection is
  // logged but finds no table, so "ru" stays. The "de" in the warning is the first table, current
  // until something is selected.
  EXPECT_EQ(t.changes, 1);
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Info, "Select localization id: ru"));
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Info, "Select localization id: en"));
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Warning,
                               "The default language \"en\" has no table; \"de\" stays until a language with a "
                               "table is selected"));
}

TEST(LocalizationSystem, AConfiguredLanguageWinsWithOneSignalAndOneWithoutATableIsIgnored) {
  Texts configured(Languages({"en", "de", "it"}), "it", true, "[main]\nlanguage=de\n");
  configured.system->Initialize();
  EXPECT_EQ(configured.system->CurrentLocalization(), "de");
  // One signal means that the default and the device's "it" were not selected along the way: a
  // usable configured language ends the choice.
  EXPECT_EQ(configured.changes, 1);

  Texts unknown(Languages({"en", "de", "it"}), "it", true, "[main]\nlanguage=fr\n");
  unknown.system->Initialize();
  EXPECT_EQ(unknown.system->CurrentLocalization(), "it");
  // "fr" has no table, so the usual two steps run: the default "en", then the device's "it".
  EXPECT_EQ(unknown.changes, 2);
}

// Whatever is wrong with the configuration, the stored and the device's languages decide, a warning
// says why, and the profile keeps the language it stores.
TEST(LocalizationSystem, AConfigurationWithoutAUsableLanguageIsNamedInAWarningAndTheOtherStepsDecide) {
  struct Case {
    const char* MainIni;
    const char* Warning;
  };
  const Case cases[] = {
      {"[main]\nlanguage=fr\n",
       "The configured language \"fr\" has no table; the stored and the device's languages decide"},
      {"[main]\nportal=hearthvale\n",
       "The configuration \"main\" names no language; the stored and the device's languages decide"},
      {"\x01\x02\xFF garbage\n\x7F[",
       "The configuration \"main\" names no language; the stored and the device's languages decide"},
      {"", "Configuration file cfg/main.ini is not in the packaged data; \"main\" stays unloaded and its values "
           "take their defaults"},
  };
  // The last row's empty text makes Texts leave the file out of the packaged data, so it covers a
  // missing file, while the other rows cover a file that is there but gives no usable language.
  for (const Case& c : cases) {
    Texts t(Languages({"en", "de", "it"}), "it", true, c.MainIni);
    t.saves.GetActiveStorage()->SetLocalizationAssetId("de");
    t.system->Initialize();
    EXPECT_EQ(t.system->CurrentLocalization(), "it") << c.Warning;
    EXPECT_EQ(t.changes, 2) << c.Warning;
    EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Warning, c.Warning)) << c.Warning;
    EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Info, "Select localization id: de")) << c.Warning;
    EXPECT_EQ(t.saves.GetActiveStorage()->GetLocalizationAssetId(""), "de") << c.Warning;
  }
}

TEST(LocalizationSystem, WithoutAProfileTheDefaultIsSelectedThenTheDevicesLanguage) {
  Texts t(Languages({"ru", "en"}), "ru", false);
  EXPECT_EQ(t.system->CurrentLocalization(), "ru");  // the first table until Initialize
  t.system->Initialize();
  EXPECT_EQ(t.system->CurrentLocalization(), "ru");
  // The language is "ru" both before and after Initialize, so only the count shows the work: the
  // default "en" was selected, then "ru" again.
  EXPECT_EQ(t.changes, 2);
}

TEST(LocalizationSystem, SelectingTheCurrentLanguageFiresAgainAndAnUnknownIdChangesNothing) {
  Texts t(Languages({"en", "ru"}));
  t.system->SelectAsset("ru");
  t.system->SelectAsset("ru");
  EXPECT_EQ(t.changes, 2);
  t.system->SelectAsset("xx");
  EXPECT_EQ(t.changes, 2);
  EXPECT_EQ(t.system->CurrentLocalization(), "ru");
  // The request is logged before the table is looked for, so this line appears even for an id that
  // changes nothing.
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Info, "Select localization id: xx"));
}

// Authoring mistakes must say what is wrong instead of stopping the game at start.
TEST(LocalizationSystem, RepeatedKeysAndIdsAreErrorsNamingThemAndTheFirstOneIsKept) {
  // The messages count from 1: "a" at indexes 0 and 2 is reported as entries 1 and 3, and the
  // tables likewise.
  Texts t({Table("en", {{"a", "first"}, {"b", "bee"}, {"a", "second"}}), Table("de", {{"a", "erste"}}),
           Table("en", {{"a", "other table"}})});
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Error,
                               "Localization table \"en\": the key \"a\" is given twice (entries 1 and 3); the first "
                               "text is kept"));
  EXPECT_TRUE(t.sink->Contains(Engine::LogLevel::Error,
                               "Localization tables: the id \"en\" is given twice (tables 1 and 3); the later table "
                               "is ignored"));
  // Rules out both "second" from the repeated key and "other table" from the repeated id.
  EXPECT_EQ(t.system->_("a"), "first");
  t.system->SelectAsset("de");
  EXPECT_EQ(t.system->_("a"), "erste");
}

TEST(LocalizationSystem, UnevenKeysAndTextsPairUpToTheShorterListAndNoTablesAtAllStillAnswer) {
  // Three keys against two texts: "a" and "b" are paired, and "c" is treated as a missing key.
  LocalizationAsset uneven{"en", {"a", "b", "c"}, {"A", "B"}};
  Texts t({uneven});
  EXPECT_EQ(t.system->_("b"), "B");
  EXPECT_FALSE(t.system->IsLocalized("c"));

  // With no tables, Initialize has nothing to select, so no signal is sent and a lookup returns
  // its key.
  Texts empty({});
  empty.system->Initialize();
  EXPECT_EQ(empty.system->_("ui.hello"), "ui.hello");
  EXPECT_EQ(empty.changes, 0);
}

TEST(LocalizationSystem, DeviceLanguagesMapToTheirOwnIdsForTheEightKnownLanguages) {
  struct Case {
    const char* Code;
    const char* Id;
  };
  // Case and the region after "_" or "-" do not matter: "DE" gives "de" and "fr-CA" gives "fr".
  // Any code outside the eight returns the second argument unchanged, and "def" is no language id,
  // so a fallback cannot be mistaken for a match.
  for (Case c : {Case{"nl", "nl"}, Case{"en_US", "en"}, Case{"fr-CA", "fr"}, Case{"DE", "de"}, Case{"it", "it"},
                 Case{"pt_BR", "pt"}, Case{"ru", "ru"}, Case{"es", "es"}, Case{"ja", "def"}, Case{"", "def"},
                 Case{"uk", "def"}}) {
    EXPECT_EQ(LocalizationSystem::IdForDeviceLanguage(c.Code, "def"), c.Id) << c.Code;
  }
}

// The authored tables: English complete, every other language with exactly English's keys.
TEST(LocalizationContent, EveryTableHasEnglishsKeysOnceEachAndATextForEach) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(GAME_SOURCE_DIR) / "content" / "localization";
  auto read = [&](const char* file) {
    std::ifstream in(folder / file);
    return nlohmann::json::parse(in);
  };
  auto en = read("en.json");
  std::vector<std::string> keys = en["Keys"];
  std::set<std::string> unique(keys.begin(), keys.end());
  EXPECT_EQ(unique.size(), keys.size());
  for (const char* key : {"ui.window.pregameplaymobile.text", "hint_01", "hint_05", "ui.window.spaceerror.ok",
                          "ui.window.spaceerror.header", "ui.window.loadinglevel.loading", "ui.mainmenu.playbutton"})
    EXPECT_TRUE(unique.count(key)) << key;
  int languages = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++languages;
    auto table = read(entry.path().filename().c_str());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(table["Id"], entry.path().stem().string());
    // JSON arrays compare element by element, so the order must match English too. As English has
    // no repeated key, equality also rules out repeats in the other languages.
    EXPECT_EQ(table["Keys"], en["Keys"]);
    // Keys and texts are paired by index up to the shorter list, so a missing text would silently
    // drop the last key.
    ASSERT_EQ(table["Values"].size(), keys.size());
    for (const auto& v : table["Values"]) EXPECT_FALSE(v.get<std::string>().empty());
  }
  // Keeps the loop from passing on a folder with hardly any tables in it.
  EXPECT_GE(languages, 3);
}

TEST(LocalizationContent, TheInstallerReadsTheAuthoredTablesAndTheRussianOneIsCyrillic) {
  AudioTest::AudioTestOptions options;
  options.DeviceLanguage = "ru_RU";
  AudioTest::AudioTestWorld world(options);
  ASSERT_TRUE(world.Start());
  auto& texts = world.Resolve<LocalizationSystem>();
  EXPECT_EQ(texts.CurrentLocalization(), "ru");
  EXPECT_EQ(texts._("ui.window.pregameplaymobile.text"), "Нажмите, чтобы продолжить");
  EXPECT_EQ(texts._("ui.mainmenu.playbutton", {"12"}), "Играть уровень 12");
  texts.SelectAsset("de");
  EXPECT_EQ(texts._("ui.window.spaceerror.ok"), "OK");
  texts.SelectAsset("en");
  EXPECT_EQ(texts._("hint_03"), "Repair buildings to unlock new paths.");
  // A lookup of a missing key logs an error, so this also proves that the lookups above found
  // their keys.
  for (auto& e : world.Log->Entries()) EXPECT_NE(e.Level, Engine::LogLevel::Error) << e.Text;
}

TEST(LocalizationContent, AMissingOrBrokenTableIsLoggedWithItsPathAndLeftOut) {
  AudioTest::AudioTestOptions options;
  // The number 3 is the second key, hence "entry 2" in the message. One bad key leaves out the
  // whole table, not just that entry, as HasTable("xx") confirms below.
  options.Files = {{"localization/bad.json", R"({"Id": "xx", "Keys": ["a", 3], "Values": ["A", "B"]})"},
                   {"localization/broken.json", "{"}};
  options.Installers = R"({"type": "LocalizationSystemInstaller", "settings": {
      "LocalizationAssets": ["localization/en.json", "localization/none.json", "localization/bad.json",
                             "localization/broken.json"]}})";
  AudioTest::AudioTestWorld world(options);
  ASSERT_TRUE(world.Start());
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Error,
                                  "Localization table \"localization/none.json\" is not in the packaged data"));
  EXPECT_TRUE(world.Log->Contains(Engine::LogLevel::Error,
                                  "Localization table localization/bad.json: \"Keys\" entry 2 is not a text"));
  bool broken = false;
  // Only the start of the message is compared, because the rest depends on what the parser says
  // about the lone brace.
  for (auto& e : world.Log->Entries()) broken |= e.Text.rfind("Localization table localization/broken.json:", 0) == 0;
  EXPECT_TRUE(broken);
  auto& texts = world.Resolve<LocalizationSystem>();
  EXPECT_FALSE(texts.HasTable("xx"));
  EXPECT_TRUE(texts.HasTable("en"));
}
