// Live interoperability with Mono's BinaryFormatter: mono/NrbfOracle.cs binds the game's classes by their
// full names, reads our tables and writes its own. Skipped where mono or mcs is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"
#include "tests/platform/codec/MonoOracle.h"
#include "tests/platform/codec/NrbfTestSupport.h"

namespace {

using namespace NrbfTest;
namespace fs = std::filesystem;

std::string Oracle() { return MonoOracle("tests/platform/codec/mono/NrbfOracle.cs", "nrbf-mono"); }

// Gives each test the built oracle and a directory of its own. Skipping in SetUp also skips the
// test body, but TearDown still runs, so it has to cope with a directory that was not created.
class NrbfMono : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveMono()) GTEST_SKIP() << "mono and mcs are not installed";
    _oracle = Oracle();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nrbf-mono-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _dir = pattern;
  }
  void TearDown() override {
    // The path is empty if the test was skipped or the directory could not be made, and then there
    // is nothing to remove.
    if (!_dir.empty()) fs::remove_all(_dir);
  }

  // Mono's canonical text of the table in `bytes`; fails the test if Mono refuses it.
  std::string MonoReads(const std::vector<uint8_t>& bytes) {
    // Each call overwrites the same file, which works because the command below has finished
    // before the next call.
    fs::path file = _dir / "ours.bin";
    WriteFile(file.string(), bytes);
    // Error output is merged into the result, so a refusal by Mono shows its message in the
    // failure below. It also means that a warning printed by mono would make the text comparison
    // fail.
    ShellRun run = Shell("mono " + _oracle + " read " + file.string() + " 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Output;
    return run.Output;
  }

  std::string _oracle;
  fs::path _dir;
};

// --- the game's graph, built as the save layer builds it ---

std::string GameType(const std::string& name) { return "[" + name + ", " + GameLibrary + "]"; }

TypeInfo Prim(PrimitiveType type) { return TypeInfo::OfPrimitive(type); }

// Builds the serialized form of a Dictionary, not its buckets. An empty one has HashSize 0 and no
// KeyValuePairs member at all; a filled one has size 3, whatever the number of pairs. Both type
// names go through CorlibType, so keys and values must be core library types.
ObjectPtr Dictionary(const std::string& keyType, const std::string& valueType, TypeInfo keyInfo, TypeInfo valueInfo,
                     const std::vector<std::pair<Value, Value>>& pairs) {
  // Each argument has its own brackets inside the outer pair, as in [[System.Int32,
  // ...],[System.Boolean, ...]]. The same text serves the dictionary and its pairs, so the two
  // can't disagree.
  std::string arguments = "[" + CorlibType(keyType) + "," + CorlibType(valueType) + "]";
  ObjectPtr comparer = MakeObject("System.Collections.Generic.GenericEqualityComparer`1[" + CorlibType(keyType) + "]");
  ObjectPtr map = MakeObject("System.Collections.Generic.Dictionary`2" + arguments);
  map->Add("Version", Prim(PrimitiveType::Int32), static_cast<int32_t>(pairs.size()))
      .Add("Comparer", TypeInfo::OfSystemClass(comparer->ClassName()), comparer)
      .Add("HashSize", Prim(PrimitiveType::Int32), pairs.empty() ? 0 : 3);
  if (!pairs.empty()) {
    std::string pairType = "System.Collections.Generic.KeyValuePair`2" + arguments;
    ArrayPtr items = MakeArray(TypeInfo::OfSystemClass(pairType));
    for (const auto& [key, value] : pairs) {
      ObjectPtr pair = MakeObject(pairType);
      pair->Add("key", keyInfo, key).Add("value", valueInfo, value);
      // A KeyValuePair is a value type, so it is written in place in the array instead of through
      // a reference.
      pair->Inline = true;
      items->Items.emplace_back(pair);
    }
    map->Add("KeyValuePairs", TypeInfo::OfSystemClass(pairType + "[]"), items);
  }
  return map;
}

// The element type is named three times, for the array, the list and the _items member, and the
// three must agree.
ObjectPtr RecordList(const std::string& elementClass, const std::vector<Value>& items, size_t capacity) {
  ArrayPtr backing = MakeArray(TypeInfo::OfClass(elementClass, GameLibrary), items);
  // Adds empty slots up to the capacity, while _size below keeps the real count. The capacity must
  // not be less than the number of items, or resize would drop some of them.
  backing->Items.resize(capacity);
  ObjectPtr list = MakeObject("System.Collections.Generic.List`1[" + GameType(elementClass) + "]");
  list->Add("_items", TypeInfo::OfClass(elementClass + "[]", GameLibrary), backing)
      .Add("_size", Prim(PrimitiveType::Int32), static_cast<int32_t>(items.size()))
      .Add("_version", Prim(PrimitiveType::Int32), static_cast<int32_t>(items.size()));
  return list;
}

// The enumeration is inline because it is a member declared with its own type. The enumerations
// stored directly as table values are made without that flag.
ObjectPtr Booster(int32_t type, int32_t count) {
  ObjectPtr booster = MakeObject("Game.Managers.BoosterManager.BoosterPlayerSettings", GameLibrary);
  booster
      ->Add("Type", TypeInfo::OfClass("Game.Managers.BoosterManager.BoosterType", GameLibrary),
            MakeEnum("Game.Managers.BoosterManager.BoosterType", GameLibrary, type, true))
      .Add("CountBooster", Prim(PrimitiveType::Int32), count);
  return booster;
}

// Covers the shapes a save can hold: plain values, enumerations, lists, dictionaries, arrays with
// gaps, empty arrays, nulls and shared objects. The C++ type of each literal picks the stored
// type, so 80.0f is a Single, 1234.5678 a Double and 12 an Int32.
ObjectPtr GameTable() {
  const std::string profileInfo = "Game.Managers.Cabinet.ProfileInfo";
  ObjectPtr profile = MakeObject(profileInfo, GameLibrary);
  profile->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), "Player")
      .Add("Level", Prim(PrimitiveType::Int32), 4)
      .Add("Ratio", Prim(PrimitiveType::Single), 0.5f)
      .Add("Opened",
           TypeInfo::OfSystemClass("System.Collections.Generic.Dictionary`2[" + CorlibType("System.Int32") + "," +
                                   CorlibType("System.Boolean") + "]"),
           Dictionary("System.Int32", "System.Boolean", Prim(PrimitiveType::Int32), Prim(PrimitiveType::Boolean),
                      {{1, true}, {2, false}}))
      .Add("Counts",
           TypeInfo::OfSystemClass("System.Collections.Generic.Dictionary`2[" + CorlibType("System.String") + "," +
                                   CorlibType("System.Int32") + "]"),
           Dictionary("System.String", "System.Int32", TypeInfo::OfString(), Prim(PrimitiveType::Int32), {}))
      .Add("Stars", TypeInfo::OfPrimitiveArray(PrimitiveType::Int32), MakeArray(Prim(PrimitiveType::Int32), {3, 2}));
  std::string listOfProfiles = "System.Collections.Generic.List`1[" + GameType(profileInfo) + "]";

  ObjectPtr completed = MakeObject("Game.Managers.LevelCompletedManager.LevelCompletedManager+Settings", GameLibrary);
  // The list has one item and a capacity of 4, so three slots of its array stay empty. The same
  // profile object goes into the cabinet's list below, so it is shared across two owners.
  completed->Add("CompletedLevel", TypeInfo::OfSystemClass(listOfProfiles), RecordList(profileInfo, {profile}, 4));
  ObjectPtr cabinet = MakeObject("Game.Managers.Cabinet.CabinetManager+Settings", GameLibrary);
  cabinet->Add("CabinetData", TypeInfo::OfSystemClass(listOfProfiles), RecordList(profileInfo, {profile}, 4));

  ObjectPtr rate = MakeObject("Game.Managers.RateManager.RateManager+Settings", GameLibrary);
  rate->Add("IsRated", Prim(PrimitiveType::Boolean), true)
      .Add("IsFirstRateEvent", Prim(PrimitiveType::Boolean), false)
      .Add("LastTime", Prim(PrimitiveType::Double), 0.0);

  ObjectPtr achievements = MakeObject("Game.Managers.AchievementManager.AchievementManager+Settings", GameLibrary);
  const std::string levelType = "Game.Managers.LevelSettingsManager.ELevelType";
  // Members with {} are nulls that still declare their type: a dictionary, a plain object and a
  // list. The writer has to emit the declared type even though there is no value to take it from.
  achievements->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), "Player")
      .Add("ByType",
           TypeInfo::OfSystemClass("System.Collections.Generic.Dictionary`2[" + GameType(levelType) + "," +
                                   CorlibType("System.Int32") + "]"),
           {})
      .Add("Extra", TypeInfo::OfObject(), {})
      .Add("Names", TypeInfo::OfSystemClass("System.Collections.Generic.List`1[" + CorlibType("System.String") + "]"),
           {})
      .Add("LastType", TypeInfo::OfClass(levelType, GameLibrary), MakeEnum(levelType, GameLibrary, 1, true));

  ObjectPtr player = MakeObject("Game.Managers.SaveManager.SaveStorageReference", GameLibrary);
  player->Add("DisplayName", TypeInfo::OfString(), "Player").Add("FileName", TypeInfo::OfString(), "Player.dat");

  ArrayPtr sparse = MakeArray(TypeInfo::OfObject());
  // With slots 3 and 4 filled, the nulls form a run of 3 and a run of 295. The second is too long
  // for a null record whose count is a single byte.
  sparse->Items.resize(300);
  sparse->Items[3] = 1;
  sparse->Items[4] = "Player";

  // The table has 26 entries, which is just what a Hashtable of size 37 takes, as 37 * 0.72 is
  // 26.64. Two keys spell "completed" with a Cyrillic first letter, so "level_completed" in ASCII
  // is a separate entry and not a duplicate. Both Cyrillic keys hold the same object.
  return MakeStorage({
      {"current_lvl", 12},
      {"music_volume", 80.0f},
      {"sound", false},
      {"last_time", 1234.5678},
      {"localization", "en"},
      {"type_level", MakeEnum(levelType, GameLibrary, 2)},
      {"game_difficulty", MakeEnum("Game.Managers.GameManager.EGameDifficulty", GameLibrary, 1)},
      {"state_lm", MakeEnum("Game.Managers.LifesManager.LifesManager+EState", GameLibrary, 2)},
      {"last_state", MakeEnum("Game.Managers.GameManager.GameState", GameLibrary, 2)},
      {"levels_open_chest", MakeIntList({3, 7, 9}, 4, 3)},
      {"boosters", MakeArray(TypeInfo::OfClass("Game.Managers.BoosterManager.BoosterPlayerSettings", GameLibrary),
                             {Booster(0, 2), {}, Booster(1, 5)})},
      {"bonus", MakeArray(TypeInfo::OfClass("Game.Managers.BonusManager.BonusPlayerSettings", GameLibrary))},
      {"rate_settings", rate},
      {"level_\xD1\x81ompleted", completed},
      {"puzzle_\xD1\x81ompleted", completed},
      {"level_completed", 1},
      {"cabinet", cabinet},
      {"achievements", achievements},
      {"reference_list",
       MakeArray(TypeInfo::OfClass("Game.Managers.SaveManager.SaveStorageReference", GameLibrary), {player})},
      {"active_storage_id", "Player.dat"},
      {"sparse", sparse},
      {"long", int64_t{1234567890123}},
      {"char", Char{0xE9}},
      {"decimal", Decimal{"1.50"}},
      {"datetime", DateTime{5250083632877387904u}},
      {"timespan", TimeSpan{900000000}},
  });
}

TEST_F(NrbfMono, BinaryFormatterReadsEveryValueOfOurTable) {
  ObjectPtr table = GameTable();
  // The expected text comes from the graph in memory, before any writing. A mistake shared by our
  // writer and reader therefore can't hide here.
  std::string expected = TableText(table);
  // The stored form: the whole buffer, zero padding included.
  EXPECT_EQ(MonoReads(WritePadded(table)), expected);
  // The same graph without the padding, to show that Mono doesn't depend on the trailing zeros.
  EXPECT_EQ(MonoReads(Write(table)), expected);
}

const char* const Tables[] = {"profile", "common", "mixed", "ints-1025", "bytes-5000", "text-600"};

TEST_F(NrbfMono, WeReadWhatBinaryFormatterWritesAndItReadsOurRewrite) {
  // One run writes the files for all tables into the test's directory, so the committed data isn't
  // used. The assertion stops the test if that fails, as the loop would find nothing to read.
  ShellRun golden = Shell("mono " + _oracle + " golden " + _dir.string() + " 2>&1");
  ASSERT_EQ(golden.Status, 0) << golden.Output;
  for (const char* name : Tables) {
    SCOPED_TRACE(name);
    std::string stem = (_dir / (std::string("nrbf-") + name)).string();
    std::string monoText = ReadText(stem + ".txt");
    Value ours = Read(ReadFile(stem + ".bin"));
    // The first check covers our reader, the second our writer. If both fail for a table, start
    // with the first, since the second writes the value that was read here.
    EXPECT_EQ(TableText(ours), monoText);
    EXPECT_EQ(MonoReads(WritePadded(ours)), monoText);
  }
}

}  // namespace
