/*
 * Builds save records by hand and lets a test compare what was stored with Mono's reading of it.
 * The builders nest: ProfileInfo goes into a one-element list, ProfileListRecord wraps that list
 * in a settings record, and FillEveryKey writes the finished records through ISaveStorage next to
 * plain scalar settings. The name given to FillEveryKey travels down into the level, puzzle,
 * achievement and cabinet records, so two profiles filled under different names can be told apart.
 * MonoReads hands a stored text to the program that SaveOracle returns. TestLog stands apart from
 * this path and captures log lines.
 */
#pragma once
#include "tests/platform/storage/TempFolder.h"
// Shared by the save tests: records in the shapes of the Mono test classes, a capturing log, a temp
// folder, and the Mono oracle (tests/services/mono/SaveOracle.cs with the codec's test classes).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"
#include "tests/platform/codec/MonoOracle.h"
#include "tests/platform/codec/NrbfTestSupport.h"

namespace SaveTest {

namespace fs = std::filesystem;
using Codec::Nrbf::MakeArray;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;
using Game::Managers::SaveManager::SaveClasses;
using Game::Managers::SaveManager::SaveGraph;
using Game::Managers::SaveManager::SaveRecord;
using Game::Managers::SaveManager::SaveRecordArray;

// The path starts from GAME_SOURCE_DIR, which the build has to define, and not from the directory
// the test runs in.
inline std::string Data(const std::string& name) {
  return NrbfTest::ReadText(std::string(GAME_SOURCE_DIR) + "/tests/services/data/" + name);
}

// The log lines a manager wrote.
struct TestLog {
  // The body runs after both members are built, so Lines already points at its sink although it is
  // declared after Log.
  TestLog() { Log.AddSink(Lines); }
  // A case-sensitive substring search over entries of level Warning; an error with the same text
  // does not count. An empty text matches the first warning there is.
  bool HasWarningWith(const std::string& text) const {
    for (const auto& entry : Lines->Entries()) {
      if (entry.Level == Engine::LogLevel::Warning && entry.Text.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Broader than HasWarningWith: whatever is not Info counts, so an error makes this true as well.
  bool HasWarnings() const {
    for (const auto& entry : Lines->Entries()) {
      if (entry.Level != Engine::LogLevel::Info) return true;
    }
    return false;
  }
  Engine::Log Log;
  std::shared_ptr<Engine::CapturingLogSink> Lines = std::make_shared<Engine::CapturingLogSink>();
};

using ::TempFolder;

// --- records, in the shapes of tests/platform/codec/mono/GameClasses.cs ---

inline TypeInfo Prim(PrimitiveType type) { return TypeInfo::OfPrimitive(type); }
// Pairs the name with SaveClasses::Library. The lists and dictionaries below go through
// TypeInfo::OfSystemClass instead, which takes no library.
inline TypeInfo GameClass(const std::string& name) { return TypeInfo::OfClass(name, std::string(SaveClasses::Library)); }

// 0.25 is exact in binary, so LastTime can be compared without a tolerance.
inline SaveRecord RateSettings() {
  SaveRecord rate = SaveGraph::MakeRecord(SaveClasses::RateManagerSettings);
  rate->Add("IsRated", Prim(PrimitiveType::Boolean), true)
      .Add("IsFirstRateEvent", Prim(PrimitiveType::Boolean), false)
      .Add("LastTime", Prim(PrimitiveType::Double), 0.25);
  return rate;
}

// The second element is a value-initialized SaveRecord: an array of two with one real booster and
// one empty slot.
inline SaveRecordArray Boosters() {
  const std::string type = "Game.Managers.BoosterManager.BoosterType";
  SaveRecord booster = SaveGraph::MakeRecord(SaveClasses::BoosterPlayerSettings);
  booster->Add("Type", GameClass(type), SaveGraph::MakeEnum(type, 1, true))
      .Add("CountBooster", Prim(PrimitiveType::Int32), 2);
  return SaveGraph::MakeRecordArray(SaveClasses::BoosterPlayerSettings, {booster, {}});
}

inline SaveRecordArray Bonuses() {
  // Each enum name serves both as the member's declared type and as the type of its value, which
  // keeps the two in step.
  const std::string type = "Game.Managers.BonusManager.BonusType";
  const std::string state = "Game.Managers.BonusManager.BonusState";
  SaveRecord bonus = SaveGraph::MakeRecord(SaveClasses::BonusPlayerSettings);
  bonus->Add("CountBonus", Prim(PrimitiveType::Int32), 1)
      .Add("Type", GameClass(type), SaveGraph::MakeEnum(type, 1, true))
      .Add("State", GameClass(state), SaveGraph::MakeEnum(state, 1, true));
  return SaveGraph::MakeRecordArray(SaveClasses::BonusPlayerSettings, {bonus});
}

inline SaveRecord PackSettings() {
  SaveRecord packs = SaveGraph::MakeRecord(SaveClasses::LevelPacksCollectorSettings);
  const std::vector<int32_t> numbers{1, 2};
  SaveRecord loaded = SaveGraph::MakeIntList(numbers, 2);
  // The declared type is read back from the list that was built, so the two cannot disagree.
  packs->Add("LoadedPacks", TypeInfo::OfSystemClass(loaded->ClassName()), loaded).Add("Version", TypeInfo::OfString(), "1.2");
  return packs;
}

// Used for the record itself and for the element type of the lists in ProfileListRecord; both have
// to name the same class.
inline const std::string ProfileInfoClass = "Game.Managers.Cabinet.ProfileInfo";

// Mixes the member shapes a reader must handle: a string, an integer, a float, two dictionaries
// and a primitive array. The name is the one part that varies between calls.
inline SaveRecord ProfileInfo(const std::string& name) {
  using Pairs = std::vector<SaveGraph::Pair>;
  // A dictionary gets its key and value types twice, as these strings and as TypeInfo values. Both
  // pairs must name the same types in the same order, key first.
  const std::string intArg = SaveGraph::CorlibArgument("System.Int32");
  const std::string boolArg = SaveGraph::CorlibArgument("System.Boolean");
  const std::string stringArg = SaveGraph::CorlibArgument("System.String");
  SaveRecord opened = SaveGraph::MakeDictionary(intArg, boolArg, Prim(PrimitiveType::Int32), Prim(PrimitiveType::Boolean),
                                                Pairs{{1, true}, {2, false}}, 2);
  SaveRecord counts = SaveGraph::MakeDictionary(stringArg, intArg, TypeInfo::OfString(), Prim(PrimitiveType::Int32),
                                                Pairs{{"gold", 7}}, 1);
  SaveRecord info = SaveGraph::MakeRecord(ProfileInfoClass);
  // This is the name the C# compiler gives the hidden field behind an auto-property, so the angle
  // brackets belong to the key.
  info->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), name)
      .Add("Level", Prim(PrimitiveType::Int32), 4)
      .Add("Ratio", Prim(PrimitiveType::Single), 0.5f)
      .Add("Opened", TypeInfo::OfSystemClass(opened->ClassName()), opened)
      .Add("Counts", TypeInfo::OfSystemClass(counts->ClassName()), counts)
      .Add("Stars", TypeInfo::OfPrimitiveArray(PrimitiveType::Int32), MakeArray(Prim(PrimitiveType::Int32), {3, 2}));
  return info;
}

// A record whose one member is a List<ProfileInfo>.
inline SaveRecord ProfileListRecord(std::string_view className, const std::string& member, const std::string& name) {
  SaveRecord list = SaveGraph::MakeRecordList(ProfileInfoClass, {ProfileInfo(name)}, 1);
  SaveRecord record = SaveGraph::MakeRecord(className);
  record->Add(member, TypeInfo::OfSystemClass(list->ClassName()), list);
  return record;
}

// LevelCompleted, Puzzle and Cabinet hold the same one-profile list and differ in the record class
// and the member name.
inline SaveRecord LevelCompleted(const std::string& name) {
  return ProfileListRecord(SaveClasses::LevelCompletedManagerSettings, "CompletedLevel", name);
}
inline SaveRecord Puzzle(const std::string& name) {
  return ProfileListRecord(SaveClasses::PuzzleManagerSettings, "PuzzleData", name);
}
inline SaveRecord Cabinet(const std::string& name) {
  return ProfileListRecord(SaveClasses::CabinetManagerSettings, "CabinetData", name);
}

inline SaveRecord Achievements(const std::string& name) {
  const std::string levelType(SaveClasses::ELevelType);
  // The key is a game enum and the value a system integer, hence GameArgument for one and
  // CorlibArgument for the other.
  SaveRecord byType = SaveGraph::MakeDictionary(SaveGraph::GameArgument(levelType), SaveGraph::CorlibArgument("System.Int32"),
                                                GameClass(levelType), Prim(PrimitiveType::Int32),
                                                {{SaveGraph::MakeEnum(levelType, 1, true), 2}}, 1);
  SaveRecord achievements = SaveGraph::MakeRecord(SaveClasses::AchievementManagerSettings);
  // Extra and Names have a declared type but an empty value. With no list object to ask for its
  // ClassName(), the type of Names has to be spelled out by hand.
  achievements->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), name)
      .Add("ByType", TypeInfo::OfSystemClass(byType->ClassName()), byType)
      .Add("Extra", TypeInfo::OfObject(), {})
      .Add("Names",
           TypeInfo::OfSystemClass("System.Collections.Generic.List`1[" + SaveGraph::CorlibArgument("System.String") + "]"),
           {})
      .Add("LastType", GameClass(levelType), SaveGraph::MakeEnum(levelType, 1, true));
  return achievements;
}

// Every profile key of the key table, none at its default, and two the game does not use.
inline void FillEveryKey(Game::Managers::SaveManager::ISaveStorage& s, const std::string& name) {
  using namespace Game::Managers;
  s.SetCurrentLevel(12);
  s.SetCurrentChapter(2);
  s.SetCurrentComics(1);
  s.SetRandomLevel(33);
  s.SetTypeLevel(LevelSettingsManager::ELevelType::Random);
  s.SetGameDifficulty(GameManager::EGameDifficulty::Relax);
  s.IncreaseFailLevelCount(5);
  // 55.5 and 20 are exact in a float, and 1234.5 below is exact in a double, so these values can
  // be compared without a tolerance.
  s.SetMusicVolume(55.5f);
  s.SetSoundVolume(20.0f);
  s.SetMusicEnabled(false);
  s.SetSoundEnabled(false);
  s.SetLocalizationAssetId("de");
  s.SetLastPlayingTime(1234.5);
  s.SetLastLifeCount(4);
  s.SetStateLifeManager(1);
  s.SetLastGameState(GameManager::GameState::Gameplay);
  s.SetBoostersSettings(Boosters());
  s.SetCoinCount(250);
  s.SetBonusesSettings(Bonuses());
  s.SetPackCollectorSettings(PackSettings());
  s.SetFirstEvent();
  s.SetStarCount(17);
  s.SetLevelCompletedSettings(LevelCompleted(name));
  s.SetPuzzleSettings(Puzzle(name));
  s.SetAchievementsSettings(Achievements(name));
  s.SetCabinetSettings(Cabinet(name));
  s.SetStarAppearCount(3);
  s.SetFirstStarEvent();
  s.SetCollectStarEvent(true);
  // Two calls with different arguments tell a storage that collects them from one that keeps the
  // latest.
  s.SetLevelOpenChest(3);
  s.SetLevelOpenChest(7);
  s.SetIsBoosterAlreadyUnlocked(4);
  s.SetIsTutorialAlreadyVisible("intro");
  s.SetFullscreen(false);
  s.SetGamepad(true);
  s.SetCustomCursor(true);
  s.Set("comics_1", true);
  s.Set("level_completed", 1);
  // The value is far above 2147483647, so a path that narrows it to 32 bits would change it. The
  // explicit int64_t fixes the type passed to Set.
  s.Set("mystery", int64_t{1234567890123});
}

// --- the Mono oracle ---

using NrbfTest::HaveMono;
using NrbfTest::MonoOracle;
using NrbfTest::Shell;
using NrbfTest::ShellRun;

// MonoReads puts the returned text straight after "mono " on a command line, so it has to name the
// built program.
inline std::string SaveOracle() { return MonoOracle("tests/services/mono/SaveOracle.cs", "save-mono"); }

// Mono's canonical text of a stored preference text, read by `oracle` through a file in `dir`;
// fails the test if Mono refuses it.
inline std::string MonoReads(const std::string& oracle, const fs::path& dir, const std::string& storedText) {
  // The file name is fixed, so a second call with the same folder overwrites the first text.
  fs::path file = dir / "stored.b64";
  // The stream is a temporary: it is flushed and closed at the end of this statement, before Mono
  // opens the file.
  std::ofstream(file) << storedText;
  // Error output is merged into the result, so the failure message below can show why Mono refused
  // the text.
  ShellRun run = Shell("mono " + oracle + " read " + file.string() + " 2>&1");
  // An ASSERT would not compile in a function that returns a value. After a failure the caller
  // still gets the output, which then holds Mono's complaint.
  EXPECT_EQ(run.Status, 0) << run.Output;
  return run.Output;
}

}  // namespace SaveTest
