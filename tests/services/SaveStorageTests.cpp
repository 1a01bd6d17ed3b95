// The key table: each key's default, its stored kind and class, and its way through the stored form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/codec/FormatError.h"
#include "platform/codec/NrbfWriter.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "tests/services/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Codec::Nrbf::ArrayPtr;
using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::Managers::SaveManager::FileSaveStorage;
using Game::Managers::SaveManager::ISaveStorage;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;

// Writes the table to its stored text and reads it back, moving the entries and the version into a
// new storage. The parameter is the base class so that the file variant can take the same way, but
// the result always looks entries up by the PlayerPrefs keys.
PlayerPrefsSaveStorage ThroughStoredForm(const FileSaveStorage& storage) {
  SaveTableFormat::ReadTable read = SaveTableFormat::FromText(SaveTableFormat::ToText(storage));
  return PlayerPrefsSaveStorage(std::move(read.Data), read.Version);
}

// Looks at the raw entry and goes round the getters, whose defaults would hide a missing or
// wrongly typed value. "(absent)" keeps a missing key apart from a key that holds null.
std::string Stored(const FileSaveStorage& storage, const std::string& key) {
  auto it = storage.Data().find(key);
  return it == storage.Data().end() ? "(absent)" : NrbfTest::Show(it->second);
}

// Keeps two results apart that a test could confuse: a null record gives "null", while a record
// without members gives its class name followed by "{}".
std::string Members(const SaveRecord& record) { return record ? NrbfTest::Show(record) : "null"; }

// One row of the key table. The test runs its parts in order on a fresh storage: default, store,
// raw text, getter, and then the last two again after the stored form.
struct KeyCase {
  // The full key as stored, including a suffix such as the 5 in "lvl_fail_count_5".
  std::string Key;
  // Checks the accessor on a storage that lacks the key.
  std::function<void(const ISaveStorage&)> ExpectDefault;
  // Takes a mutable storage, while the two checks get a const one, so a getter used in a check has
  // to be a const method.
  std::function<void(ISaveStorage&)> Store;
  // The stored value in the oracle's text: kind, class and content.
  std::string Expected;
  // Run twice, on the storage that was filled and on the one read back from the stored text.
  std::function<void(const ISaveStorage&)> ExpectStored;
};

// The UTF-8 bytes of the Cyrillic letter U+0441, which looks just like a Latin c. Written as
// escapes it can't be mistaken for the Latin letter or be replaced by it unnoticed; with the wrong
// letter the lookup would go to another key.
const std::string Cyrillic = "\xD1\x81";

// Builds the rows anew on each call. The expected text carries the kind as well as the value, so
// an int stored where a bool belongs fails even if the getter is content. Floats and doubles
// appear as the hex of their bits: 55.5f is 425e0000 and 1234.5 is 40934a0000000000, which leaves
// no room for rounding in the comparison.
std::vector<KeyCase> KeyTable() {
  // An enumeration is shown as its class name and its number, so the row for ELevelType::Random
  // expects this prefix followed by 2.
  const std::string levelType = "enum:Game.Managers.LevelSettingsManager.ELevelType:";
  return {
      {"current_lvl", [](auto& s) { EXPECT_EQ(s.GetCurrentLevel(), 0); }, [](auto& s) { s.SetCurrentLevel(12); },
       "int:12", [](auto& s) { EXPECT_EQ(s.GetCurrentLevel(), 12); }},
      {"current_chapter", [](auto& s) { EXPECT_EQ(s.GetCurrentChapter(), 0); },
       [](auto& s) { s.SetCurrentChapter(2); }, "int:2", [](auto& s) { EXPECT_EQ(s.GetCurrentChapter(), 2); }},
      {"current_comics", [](auto& s) { EXPECT_EQ(s.GetCurrentComics(), 0); }, [](auto& s) { s.SetCurrentComics(1); },
       "int:1", [](auto& s) { EXPECT_EQ(s.GetCurrentComics(), 1); }},
      {"rate_settings",
       [](auto& s) { EXPECT_EQ(Members(s.GetRateManagerSettings()), "obj:Game.Managers.RateManager.RateManager+Settings{}"); },
       [](auto& s) { s.SetRateManagerSettings(RateSettings()); }, NrbfTest::Show(RateSettings()),
       [](auto& s) { EXPECT_EQ(Members(s.GetRateManagerSettings()), NrbfTest::Show(RateSettings())); }},
      {"random_level", [](auto& s) { EXPECT_EQ(s.GetRandomLevel(), 0); }, [](auto& s) { s.SetRandomLevel(33); },
       "int:33", [](auto& s) { EXPECT_EQ(s.GetRandomLevel(), 33); }},
      {"type_level", [](auto& s) { EXPECT_EQ(s.GetTypeLevel(), ELevelType::Current); },
       [](auto& s) { s.SetTypeLevel(ELevelType::Random); }, levelType + "2",
       [](auto& s) { EXPECT_EQ(s.GetTypeLevel(), ELevelType::Random); }},
      {"game_difficulty", [](auto& s) { EXPECT_EQ(s.GetGameDifficulty(), EGameDifficulty::Challenge); },
       [](auto& s) { s.SetGameDifficulty(EGameDifficulty::Relax); }, "enum:Game.Managers.GameManager.EGameDifficulty:2",
       [](auto& s) { EXPECT_EQ(s.GetGameDifficulty(), EGameDifficulty::Relax); }},
      {"lvl_fail_count_5", [](auto& s) { EXPECT_EQ(s.GetFailLevelCount(5), 0); },
       [](auto& s) {
         // Two calls are needed: the first goes from the absent key to 1, the second must read
         // that 1 back and store 2. A single call could not tell counting from always storing 1.
         s.IncreaseFailLevelCount(5);
         s.IncreaseFailLevelCount(5);
       },
       "int:2",
       [](auto& s) {
         EXPECT_EQ(s.GetFailLevelCount(5), 2);
         // Level 50 begins with the same digit as level 5, so a lookup that matched just the start
         // of the key would wrongly give 2 here.
         EXPECT_EQ(s.GetFailLevelCount(50), 0);
       }},
      {"music_volume", [](auto& s) { EXPECT_EQ(s.GetMusicVolume(), 80.0f); },
       [](auto& s) { s.SetMusicVolume(55.5f); }, "float:425e0000",
       [](auto& s) { EXPECT_EQ(s.GetMusicVolume(), 55.5f); }},
      {"sound_volume", [](auto& s) { EXPECT_EQ(s.GetSoundVolume(), 80.0f); }, [](auto& s) { s.SetSoundVolume(20.0f); },
       "float:41a00000", [](auto& s) { EXPECT_EQ(s.GetSoundVolume(), 20.0f); }},
      {"music", [](auto& s) { EXPECT_TRUE(s.GetMusicEnabled()); }, [](auto& s) { s.SetMusicEnabled(false); },
       "bool:false", [](auto& s) { EXPECT_FALSE(s.GetMusicEnabled()); }},
      {"sound", [](auto& s) { EXPECT_TRUE(s.GetSoundEnabled()); }, [](auto& s) { s.SetSoundEnabled(false); },
       "bool:false", [](auto& s) { EXPECT_FALSE(s.GetSoundEnabled()); }},
      {"localization", [](auto& s) { EXPECT_EQ(s.GetLocalizationAssetId("en"), "en"); },
       [](auto& s) { s.SetLocalizationAssetId("de"); }, "string:\"de\"",
       [](auto& s) { EXPECT_EQ(s.GetLocalizationAssetId("en"), "de"); }},
      {"last_time", [](auto& s) { EXPECT_EQ(s.GetLastPlayingTime(), 0.0); },
       [](auto& s) { s.SetLastPlayingTime(1234.5); }, "double:40934a0000000000",
       [](auto& s) { EXPECT_EQ(s.GetLastPlayingTime(), 1234.5); }},
      {"count_life", [](auto& s) { EXPECT_EQ(s.GetLastLifeCount(), 0); }, [](auto& s) { s.SetLastLifeCount(4); },
       "int:4", [](auto& s) { EXPECT_EQ(s.GetLastLifeCount(), 4); }},
      {"state_lm", [](auto& s) { EXPECT_EQ(s.GetStateLifeManager(), 0); }, [](auto& s) { s.SetStateLifeManager(1); },
       "enum:Game.Managers.LifesManager.LifesManager+EState:1",
       [](auto& s) { EXPECT_EQ(s.GetStateLifeManager(), 1); }},
      {"last_state", [](auto& s) { EXPECT_EQ(s.GetLastGameState(), GameState::Empty); },
       [](auto& s) { s.SetLastGameState(GameState::Gameplay); }, "enum:Game.Managers.GameManager.GameState:8",
       [](auto& s) { EXPECT_EQ(s.GetLastGameState(), GameState::Gameplay); }},
      {"boosters", [](auto& s) { EXPECT_EQ(s.GetBoostersSettings(), nullptr); },
       [](auto& s) { s.SetBoostersSettings(Boosters()); }, NrbfTest::Show(Boosters()),
       [](auto& s) { EXPECT_EQ(NrbfTest::Show(s.GetBoostersSettings()), NrbfTest::Show(Boosters())); }},
      {"coin_count", [](auto& s) { EXPECT_EQ(s.GetCoinCount(99), 99); }, [](auto& s) { s.SetCoinCount(250); },
       "int:250", [](auto& s) { EXPECT_EQ(s.GetCoinCount(99), 250); }},
      {"bonus", [](auto& s) { EXPECT_EQ(s.GetBonusesSettings(), nullptr); },
       [](auto& s) { s.SetBonusesSettings(Bonuses()); }, NrbfTest::Show(Bonuses()),
       [](auto& s) { EXPECT_EQ(NrbfTest::Show(s.GetBonusesSettings()), NrbfTest::Show(Bonuses())); }},
      {"packs_settings", [](auto& s) { EXPECT_EQ(s.GetPackCollectorSettings(), nullptr); },
       [](auto& s) { s.SetPackCollectorSettings(PackSettings()); }, NrbfTest::Show(PackSettings()),
       [](auto& s) { EXPECT_EQ(Members(s.GetPackCollectorSettings()), NrbfTest::Show(PackSettings())); }},
      {"first_event", [](auto& s) { EXPECT_FALSE(s.GetFirstEvent()); }, [](auto& s) { s.SetFirstEvent(); },
       "bool:true", [](auto& s) { EXPECT_TRUE(s.GetFirstEvent()); }},
      {"star_count", [](auto& s) { EXPECT_EQ(s.GetStarCount(), 0); }, [](auto& s) { s.SetStarCount(17); }, "int:17",
       [](auto& s) { EXPECT_EQ(s.GetStarCount(), 17); }},
      {"level_" + Cyrillic + "ompleted",
       [](auto& s) {
         // The default is a record of the right class with no members, not null, unlike the
         // getters for boosters, bonuses and packs, which return null for an absent key.
         EXPECT_EQ(Members(s.GetLevelCompletedSettings()),
                   "obj:Game.Managers.LevelCompletedManager.LevelCompletedManager+Settings{}");
       },
       [](auto& s) { s.SetLevelCompletedSettings(LevelCompleted("Anna")); }, NrbfTest::Show(LevelCompleted("Anna")),
       [](auto& s) { EXPECT_EQ(Members(s.GetLevelCompletedSettings()), NrbfTest::Show(LevelCompleted("Anna"))); }},
      {"puzzle_" + Cyrillic + "ompleted",
       [](auto& s) { EXPECT_EQ(Members(s.GetPuzzleSettings()), "obj:Game.Managers.PuzzleManager.PuzzleManager+Settings{}"); },
       [](auto& s) { s.SetPuzzleSettings(Puzzle("Anna")); }, NrbfTest::Show(Puzzle("Anna")),
       [](auto& s) { EXPECT_EQ(Members(s.GetPuzzleSettings()), NrbfTest::Show(Puzzle("Anna"))); }},
      {"achievements",
       [](auto& s) {
         // The class name is part of the check, so an empty record of some other settings class
         // would not pass as this default.
         EXPECT_EQ(Members(s.GetAchievementsSettings()),
                   "obj:Game.Managers.AchievementManager.AchievementManager+Settings{}");
       },
       [](auto& s) { s.SetAchievementsSettings(Achievements("Anna")); }, NrbfTest::Show(Achievements("Anna")),
       [](auto& s) { EXPECT_EQ(Members(s.GetAchievementsSettings()), NrbfTest::Show(Achievements("Anna"))); }},
      {"cabinet",
       [](auto& s) { EXPECT_EQ(Members(s.GetCabinetSettings()), "obj:Game.Managers.Cabinet.CabinetManager+Settings{}"); },
       [](auto& s) { s.SetCabinetSettings(Cabinet("Anna")); }, NrbfTest::Show(Cabinet("Anna")),
       [](auto& s) { EXPECT_EQ(Members(s.GetCabinetSettings()), NrbfTest::Show(Cabinet("Anna"))); }},
      {"star_appear_count", [](auto& s) { EXPECT_EQ(s.GetStarAppearCount(), 0); },
       [](auto& s) { s.SetStarAppearCount(3); }, "int:3", [](auto& s) { EXPECT_EQ(s.GetStarAppearCount(), 3); }},
      {"first_Star", [](auto& s) { EXPECT_FALSE(s.GetFirstStarEvent()); }, [](auto& s) { s.SetFirstStarEvent(); },
       "bool:true", [](auto& s) { EXPECT_TRUE(s.GetFirstStarEvent()); }},
      {"collect_star_event", [](auto& s) { EXPECT_FALSE(s.GetCollectStarEvent()); },
       [](auto& s) { s.SetCollectStarEvent(true); }, "bool:true",
       [](auto& s) { EXPECT_TRUE(s.GetCollectStarEvent()); }},
      {"levels_open_chest", [](auto& s) { EXPECT_TRUE(s.GetLevelOpenChestList().empty()); },
       [](auto& s) {
         // The repeated 3 must be dropped and the order of first use kept: the list goes from [3]
         // to [3,7] and stays so after the third call.
         s.SetLevelOpenChest(3);
         s.SetLevelOpenChest(7);
         s.SetLevelOpenChest(3);
       },
       "list<int>[int:3,int:7]",
       [](auto& s) { EXPECT_EQ(s.GetLevelOpenChestList(), (std::vector<int32_t>{3, 7})); }},
      {"booster_unlocked_4", [](auto& s) { EXPECT_FALSE(s.GetIsBoosterAlreadyUnlocked(4)); },
       [](auto& s) { s.SetIsBoosterAlreadyUnlocked(4); }, "bool:true",
       [](auto& s) {
         EXPECT_TRUE(s.GetIsBoosterAlreadyUnlocked(4));
         // 40 shares its first digit with 4, so this shows that the number is matched whole.
         EXPECT_FALSE(s.GetIsBoosterAlreadyUnlocked(40));
       }},
      {"tutorial_visibled_intro", [](auto& s) { EXPECT_FALSE(s.GetIsTutorialAlreadyVisible("intro")); },
       [](auto& s) { s.SetIsTutorialAlreadyVisible("intro"); }, "bool:true",
       [](auto& s) { EXPECT_TRUE(s.GetIsTutorialAlreadyVisible("intro")); }},
      {"fullscreen", [](auto& s) { EXPECT_TRUE(s.GetFullscreen()); }, [](auto& s) { s.SetFullscreen(false); },
       "bool:false", [](auto& s) { EXPECT_FALSE(s.GetFullscreen()); }},
      {"gamepad", [](auto& s) { EXPECT_FALSE(s.GetGamepad()); }, [](auto& s) { s.SetGamepad(true); }, "bool:true",
       [](auto& s) { EXPECT_TRUE(s.GetGamepad()); }},
      {"custom_cursor", [](auto& s) { EXPECT_FALSE(s.GetCustomCursor()); }, [](auto& s) { s.SetCustomCursor(true); },
       "bool:true", [](auto& s) { EXPECT_TRUE(s.GetCustomCursor()); }},
  };
}

TEST(SaveStorage, EveryKeyHasItsDefaultItsStoredKindAndSurvivesTheStoredForm) {
  for (const KeyCase& entry : KeyTable()) {
    SCOPED_TRACE(entry.Key);
    // A new storage for each row, since the size check below expects exactly one entry.
    PlayerPrefsSaveStorage storage;
    entry.ExpectDefault(storage);
    // This has to stand between the default check and the store: it looks for a trace left by the
    // getter just called.
    EXPECT_FALSE(storage.Has(entry.Key)) << "a getter never stores its default";
    entry.Store(storage);
    // It holds also for rows that call a setter several times, such as the fail count and the
    // chest list, which must update one entry and not add more.
    EXPECT_EQ(storage.Data().size(), 1u) << "the accessors touch their own key only";
    EXPECT_EQ(Stored(storage, entry.Key), entry.Expected);
    entry.ExpectStored(storage);

    PlayerPrefsSaveStorage back = ThroughStoredForm(storage);
    // The raw text is compared before the getter runs, so a value that came back in another kind
    // is reported as such and not as a puzzling default.
    EXPECT_EQ(Stored(back, entry.Key), entry.Expected);
    entry.ExpectStored(back);
  }
}

// The rows that passed alone are now stored together, with extra entries no accessor knows, to
// show that they don't disturb each other in one table.
TEST(SaveStorage, AFullTableKeepsEveryEntryAndTheKeysWithTheCyrillicLetterStayApart) {
  PlayerPrefsSaveStorage storage;
  for (const KeyCase& entry : KeyTable()) entry.Store(storage);
  storage.Set("level_completed", 1);  // the Latin spelling is another key
  // The explicit int64_t fixes the stored kind; a bare literal would take whatever integer type
  // the platform picks for it.
  storage.Set("mystery", int64_t{1234567890123});
  storage.Set("comics_1", true);
  // An entry that is present but holds null; it must come back as an entry and not vanish on the
  // way through the stored form.
  storage.Set("empty", nullptr);

  PlayerPrefsSaveStorage back = ThroughStoredForm(storage);
  EXPECT_EQ(NrbfTest::TableText(SaveTableFormat::ToGraph(back)), NrbfTest::TableText(SaveTableFormat::ToGraph(storage)));
  EXPECT_EQ(back.Get("level_completed", 0), 1);
  // Read after the Latin key was set to 1: if the two spellings fell together, the record would
  // have been replaced by that number.
  EXPECT_EQ(Members(back.GetLevelCompletedSettings()), NrbfTest::Show(LevelCompleted("Anna")));
  EXPECT_EQ(back.Get<int64_t>("mystery", 0), 1234567890123) << "unknown entries keep their kind";
  EXPECT_TRUE(back.Has("empty"));
}

// Covers two cases that must not be mixed up. An entry of the wrong kind reads as if the key were
// absent, while a null entry gives null or empty for reference types and the default for value
// types.
TEST(SaveStorage, AValueOfAnotherKindReadsAsTheDefaultAndAnEmptyReferenceAsEmpty) {
  PlayerPrefsSaveStorage storage;
  storage.Set("current_lvl", "twelve");
  // 2 is the number of ELevelType::Random, so a reader that looked just at the number would return
  // Random and not the default Current.
  storage.Set("type_level", 2);  // a bare number is not an enumeration value
  // ELevelType::Random and EGameDifficulty::Relax are both 2, so the class name alone tells them
  // apart; without that check the getter would answer Relax.
  storage.Set("game_difficulty", ELevelType::Random);  // another enumeration
  storage.Set("music_volume", 55.5);  // a double is not a float
  storage.Set("rate_settings", 3);
  // The result must be an empty cabinet record, not the rate settings stored under its key.
  storage.Set("cabinet", SaveGraph::MakeRecord(SaveClasses::RateManagerSettings));  // another record class
  storage.Set("boosters", Bonuses());  // an array of another record class
  storage.Set("levels_open_chest", 7);
  EXPECT_EQ(storage.GetCurrentLevel(), 0);
  EXPECT_EQ(storage.GetTypeLevel(), ELevelType::Current);
  EXPECT_EQ(storage.GetGameDifficulty(), EGameDifficulty::Challenge);
  EXPECT_EQ(storage.GetMusicVolume(), 80.0f);
  EXPECT_EQ(Members(storage.GetRateManagerSettings()), "obj:Game.Managers.RateManager.RateManager+Settings{}");
  EXPECT_EQ(Members(storage.GetCabinetSettings()), "obj:Game.Managers.Cabinet.CabinetManager+Settings{}");
  EXPECT_EQ(storage.GetBoostersSettings(), nullptr);
  // The list setter meets the bare 7 stored above and starts a new list, so the result is [4] and
  // not [7,4].
  storage.SetLevelOpenChest(4);
  EXPECT_EQ(storage.GetLevelOpenChestList(), std::vector<int32_t>{4}) << "the next set replaces the wrong kind";

  PlayerPrefsSaveStorage empty;
  // Null goes under keys of each sort: a string, two record classes, a list, an int and a bool.
  for (const char* key : {"localization", "rate_settings", "cabinet", "levels_open_chest", "current_lvl", "music"})
    empty.Set(key, nullptr);
  // The key is present, so the fallback "en" is not used and the null string reads as empty.
  EXPECT_EQ(empty.GetLocalizationAssetId("en"), "");
  // Null stays null here, while the absent key gives an empty record. Callers of the record
  // getters therefore have to expect both.
  EXPECT_EQ(empty.GetRateManagerSettings(), nullptr);
  EXPECT_EQ(empty.GetCabinetSettings(), nullptr);
  EXPECT_TRUE(empty.GetLevelOpenChestList().empty());
  // An int and a bool can't be null, so these two fall back to their usual defaults, 0 and true.
  EXPECT_EQ(empty.GetCurrentLevel(), 0);
  EXPECT_TRUE(empty.GetMusicEnabled());
  // Adding to a null list must create one rather than fail.
  empty.SetLevelOpenChest(9);
  EXPECT_EQ(empty.GetLevelOpenChestList(), std::vector<int32_t>{9});
}

// The Initialize methods ask whether the key is there, not whether its value is usable. They can
// be called on a loaded table without overwriting progress.
TEST(SaveStorage, InitializeSetsOnlyWhatIsAbsentWhateverTheEntryHolds) {
  PlayerPrefsSaveStorage storage;
  storage.SetCurrentLevel(3);
  storage.InitializeCurrentLevel(5);
  EXPECT_EQ(storage.GetCurrentLevel(), 3);
  // The text is of the wrong kind for a chapter but still counts as present:
  // InitializeCurrentChapter leaves it alone, and the getter gives its default 0 and not the 2
  // that was offered.
  storage.Set("current_chapter", "text");
  storage.InitializeCurrentChapter(2);
  EXPECT_EQ(storage.GetCurrentChapter(), 0);
  storage.InitializeCurrentComics();
  storage.InitializeLastPlayingTime(9.5);
  storage.InitializeLastLifeCount(5);
  storage.InitializeStateLifeManager(2);
  storage.InitializeLastGameState(GameState::Map);
  // The raw entry is checked because the getter returns 0 for an absent key too and could not show
  // that anything was stored.
  EXPECT_EQ(Stored(storage, "current_comics"), "int:0");
  EXPECT_EQ(storage.GetLastPlayingTime(), 9.5);
  EXPECT_EQ(storage.GetLastLifeCount(), 5);
  EXPECT_EQ(storage.GetStateLifeManager(), 2);
  EXPECT_EQ(storage.GetLastGameState(), GameState::Map);
  // The entry now holds the 5 from the first call, so the second call must change nothing.
  storage.InitializeLastLifeCount(1);
  EXPECT_EQ(storage.GetLastLifeCount(), 5);
}

// The same accessors run on the base class, where most keys have other names: the level is under
// "current_level" here and under "current_lvl" in the PlayerPrefs variant.
TEST(SaveStorage, TheFileVariantKeepsItsOwnKeysAndRootClass) {
  FileSaveStorage file;
  file.SetCurrentLevel(4);
  file.SetMusicEnabled(false);
  file.SetBoostersSettings(Boosters());
  file.SetGameDifficulty(EGameDifficulty::Hard);
  file.IncreaseFailLevelCount(2);
  EXPECT_TRUE(file.Has("current_level"));
  EXPECT_TRUE(file.Has("music_enabled"));
  EXPECT_TRUE(file.Has("boosters_player_settings"));
  EXPECT_TRUE(file.Has("game_difficulty")) << "the one fixed key";
  EXPECT_TRUE(file.Has("level_fail_count_2"));
  // 48 is the length of this first line with its line break. Including the break means a longer
  // class name with the same beginning would not match.
  EXPECT_EQ(NrbfTest::TableText(SaveTableFormat::ToGraph(file)).substr(0, 48),
            "#root Game.Managers.SaveManager.FileSaveStorage\n");
  // The stored form carries the keys as they are and does not translate them. The level 4 is thus
  // still in the table under "current_level", but GetCurrentLevel looks for "current_lvl" and
  // finds nothing.
  PlayerPrefsSaveStorage asPrefs = ThroughStoredForm(file);
  EXPECT_EQ(asPrefs.GetCurrentLevel(), 0) << "the keys in effect differ";
  EXPECT_EQ(asPrefs.Get("current_level", 0), 4);
}

// The stored buffer has the size a .NET MemoryStream has grown to, not the length of its content,
// so the serialized stream is followed by zeros. The test checks the size, the content and the
// padding, and then that reading works with and without it.
TEST(SaveStorage, TheStoredTextIsBase64OfTheWholeBufferAndReadsBackWithItsZeroPadding) {
  PlayerPrefsSaveStorage storage;
  storage.SetCurrentLevel(12);
  std::vector<uint8_t> buffer = SaveTableFormat::ToBuffer(storage);
  std::vector<uint8_t> stream = Codec::Nrbf::Write(SaveTableFormat::ToGraph(storage));
  // Must be an ASSERT: the checks below walk the stream's length into the buffer and would run
  // past its end if the buffer were shorter. The strict comparison also makes sure there is some
  // padding to test.
  ASSERT_GT(buffer.size(), stream.size());
  // One doubling of 256 gives 512, so the number holds for a table as small as this one; more
  // entries here could push the stream over 512 and change the expected size.
  EXPECT_EQ(buffer.size(), 512u) << "256 at the first write, doubled once";
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), buffer.begin()));
  EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(stream.size()), buffer.end(),
                          [](uint8_t b) { return b == 0; }));
  // The reader has to stop where the stream ends and ignore the zeros after it; the exact stream
  // on the next line must give the same single entry.
  EXPECT_EQ(SaveTableFormat::FromBytes(buffer).Data.size(), 1u);
  EXPECT_EQ(SaveTableFormat::FromBytes(stream).Data.size(), 1u);
}

// The table takes its keys and values from the tree read without copying them; a stream may still
// hold their arrays in other places too (one array as keys and values, the keys as a value), and
// those must not be emptied.
TEST(SaveStorage, KeyAndValueArraysHeldElsewhereInTheStreamReadWhole) {
  // Builds a stored table by hand, because the test needs arrays shared in ways that setting
  // entries does not produce, then writes it and reads it back through the normal path.
  auto stored = [](const ArrayPtr& keys, const ArrayPtr& values) {
    ObjectPtr table = Codec::Nrbf::MakeObject("System.Collections.Hashtable");
    // Keys and Values are parallel arrays: the key at one position belongs to the value at the
    // same position, so both need the same length.
    table->Add("Keys", TypeInfo::OfObjectArray(), keys).Add("Values", TypeInfo::OfObjectArray(), values);
    ObjectPtr root =
        Codec::Nrbf::MakeObject(std::string(SaveClasses::PlayerPrefsSaveStorage), std::string(SaveClasses::Library));
    root->Add("Data", TypeInfo::OfSystemClass("System.Collections.Hashtable"), table);
    SaveTableFormat::ReadTable read = SaveTableFormat::FromBytes(Codec::Nrbf::Write(root));
    return PlayerPrefsSaveStorage(std::move(read.Data), read.Version);
  };

  // One array serves as keys and as values, so each string must map to itself. If the reader moved
  // the strings out while taking the keys, the values would come back empty.
  ArrayPtr both = MakeArray(TypeInfo::OfObject(), {std::string("first_key"), std::string("second")});
  PlayerPrefsSaveStorage same = stored(both, both);
  EXPECT_EQ(same.Get<std::string>("first_key", ""), "first_key");
  EXPECT_EQ(same.Get<std::string>("second", ""), "second");

  ArrayPtr keys = MakeArray(TypeInfo::OfObject(), {std::string("all_keys_of_this_table"), std::string("b")});
  // The key array is also the value of its own first key, and 2 is the value of "b". Taking the
  // keys must leave that inner array whole, with both strings still in it.
  PlayerPrefsSaveStorage nested = stored(keys, MakeArray(TypeInfo::OfObject(), {keys, 2}));
  EXPECT_EQ(Stored(nested, "all_keys_of_this_table"),
            "array<object>[string:\"all_keys_of_this_table\",string:\"b\"]");
  EXPECT_EQ(nested.Get("b", 0), 2);
}

// These sizes are what Mono's own collections would have reached for a given count. Most rows sit
// on the two sides of a step, where an off-by-one would show.
TEST(SaveStorage, MonosBucketCountsAndCapacities) {
  // The steps fit a load factor of 0.72: 3 buckets hold 2 entries and the third moves to 7; 7 ×
  // 0.72 is 5.04, so 5 entries stay and the sixth moves to 17.
  const std::pair<size_t, int32_t> tables[] = {{0, 3},   {2, 3},     {3, 7},     {5, 7},     {6, 17},  {12, 17},
                                               {13, 37}, {27, 89},   {64, 89},   {65, 197},  {141, 197}, {142, 431},
                                               {310, 431}, {311, 919}, {662, 1931}, {1390, 1931}, {1391, 4049}};
  // The count is printed on failure, since the rows share one line of code and could not be told
  // apart otherwise.
  for (auto [count, size] : tables) EXPECT_EQ(SaveGraph::HashtableSize(count), size) << count;
  // A dictionary fills every bucket before it grows: 3 entries fit in 3, the fourth needs 7, the
  // eighth 17 and the eighteenth 37. An empty one has size 0, unlike the hashtable, which starts
  // at 3.
  const std::pair<size_t, int32_t> maps[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {100, 197}};
  for (auto [count, size] : maps) EXPECT_EQ(SaveGraph::DictionarySize(count), size) << count;
  // A list starts at 4 with its first item and doubles when full, so 100 items go through 4, 8,
  // 16, 32 and 64 to 128. An empty list keeps capacity 0.
  const std::pair<size_t, size_t> lists[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {100, 128}};
  for (auto [count, capacity] : lists) EXPECT_EQ(SaveGraph::ListCapacity(count), capacity) << count;
}

}  // namespace
