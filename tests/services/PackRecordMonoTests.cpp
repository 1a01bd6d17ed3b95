// The level packs record of a profile ("packs_settings") against Mono's BinaryFormatter, with the
// record classes in the game's shapes (mono/PackRecordOracle.cs): we read the records Mono stored
// (committed goldens), and Mono reads the records we store (live, where Mono is here).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services/PackManager/PackCollectorRecord.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "tests/services/PackTestSupport.h"
#include "tests/services/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Game::Managers::PackManager::LevelPack;
using Game::Managers::PackManager::PackCollectorRecord;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;

// The arguments follow the order of the Settings fields: number, version, scene checksum, settings
// checksum and whether the pack is packaged.
LevelPack::Settings Pack(int32_t number, std::string version, std::optional<std::string> main,
                         std::optional<std::string> settings, bool packaged) {
  return {number, std::move(version), std::move(main), std::move(settings), packaged};
}

// The cases PackRecordOracle.cs writes, as our record holds them.
struct Case {
  // Also names the golden files: "mono-" + Name + ".b64" holds the stored text and the same name
  // with ".txt" holds the values as Mono reads them.
  const char* Name;
  PackCollectorRecord Record;
  // Mono's record has a null array, which ours has no way to say: it reads as no packs.
  bool ReadOnly = false;
};

// The packs of "packs-all" are listed as 1, 3, 2 on purpose: the order of the array has to survive
// reading and writing, so it must not be sorted.
std::vector<Case> Cases() {
  return {
      {"packs-first", {false, {Pack(1, "1.0", std::nullopt, std::nullopt, true)}}},
      {"packs-all",
       {true,
        {Pack(1, "1.0", "0F343B0931126A20F133D67C2B018A3B", "C4CA4238A0B923820DCC509A6F75849B", true),
         Pack(3, "0.9", "ECCBC87E4B5CE2FE28308FD9F2A7BAF3", "A87FF679A2F3E71D9181A67B7542122C", false),
         Pack(2, "1.0", "C81E728D9D4C2F636F067F89CC14862C", "E4DA3B7FBBCE2345D7772B0674A318D5", false)}}},
      {"packs-empty", {true, {}}},
      {"packs-null", {false, {}}, true},
  };
}

// A profile table as the oracle stores it: the record and a current level.
PlayerPrefsSaveStorage ProfileWith(const PackCollectorRecord& record) {
  PlayerPrefsSaveStorage storage;
  // The goldens describe the whole table and not just the record, so the current level has to be
  // the one the oracle stored.
  storage.SetCurrentLevel(31);
  storage.SetPackCollectorSettings(record.ToRecord());
  return storage;
}

// Turns the table into its object graph and then into canonical text, so that classes, fields and
// values can be compared without comparing the encoded bytes.
std::string TextOf(const PlayerPrefsSaveStorage& storage) {
  return NrbfTest::TableText(SaveTableFormat::ToGraph(storage));
}

void ExpectSame(const PackCollectorRecord& got, const PackCollectorRecord& want, const std::string& name) {
  EXPECT_EQ(got.IsLoadingAllLevelPack, want.IsLoadingAllLevelPack) << name;
  EXPECT_EQ(got.PackSettings, want.PackSettings) << name;
}

TEST(PackRecordMono, WeReadTheRecordsBinaryFormatterStored) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    SaveTableFormat::ReadTable table = SaveTableFormat::FromText(Data(std::string("mono-") + c.Name + ".b64"));
    PlayerPrefsSaveStorage storage(std::move(table.Data), table.Version);
    // The whole table is compared first. If it differs, the fault lies in decoding the format and
    // not in PackCollectorRecord.
    EXPECT_EQ(TextOf(storage), Data(std::string("mono-") + c.Name + ".txt")) << "every value as Mono reads it back";
    auto record = PackCollectorRecord::FromRecord(storage.GetPackCollectorSettings());
    ASSERT_TRUE(record);
    ExpectSame(*record, c.Record, c.Name);
  }
}

// Goes the opposite way without needing Mono: a table built by our code must give the same text as
// the one Mono wrote.
TEST(PackRecordMono, OurRecordHasTheClassesAndFieldsMonoWrites) {
  for (const Case& c : Cases()) {
    // Our record would store an empty array where Mono stored null, so the texts could not be
    // equal.
    if (c.ReadOnly) continue;
    EXPECT_EQ(TextOf(ProfileWith(c.Record)), Data(std::string("mono-") + c.Name + ".txt")) << c.Name;
  }
}

TEST(PackRecordMono, TheCollectorStartsFromAProfileMonoStored) {
  PackTest::PackWorld world;
  SaveTableFormat::ReadTable table = SaveTableFormat::FromText(Data("mono-packs-all.b64"));
  PlayerPrefsSaveStorage mono(std::move(table.Data), table.Version);
  world.Saves.CreateStorage("p", "p");
  world.Saves.SetActiveStorage("p");
  // Only the packs record is copied into the active profile, not the rest of Mono's table, and
  // this happens before Start, where the collector reads it.
  world.Saves.GetActiveStorage()->SetPackCollectorSettings(mono.GetPackCollectorSettings());
  // With the network down no pack can be downloaded, so the settings checked below are still those
  // from the record.
  world.NetworkUp = false;
  world.Start();
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info,
                                      "3 0.9 False ECCBC87E4B5CE2FE28308FD9F2A7BAF3 A87FF679A2F3E71D9181A67B7542122C"));
  std::vector<int> known;
  for (int n = 1; n <= 4; ++n)
    if (world.Collector->FindPack(n)) known.push_back(n);
  // The record lists only packs 1, 3 and 2, with IsLoadingAllLevelPack set. Pack 4 is known all
  // the same.
  EXPECT_EQ(known, (std::vector<int>{1, 2, 3, 4})) << "every pack is asked for again";
  EXPECT_EQ(world.Collector->FindPack(3)->Setting.Version, "0.9");
  EXPECT_FALSE(world.Collector->FindPack(2)->Setting.IsStreamingAssets);
}

std::string PackOracle() { return SaveTest::MonoOracle("tests/services/mono/PackRecordOracle.cs", "pack-record-mono"); }

class PackRecordMonoLive : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the oracle is not built, and the test body does not run
    // either.
    if (!HaveMono()) GTEST_SKIP() << "mono and mcs are not installed";
    _oracle = PackOracle();
  }
  // Mono's canonical text of a stored preference text; fails the test if Mono refuses it.
  std::string MonoReads(const std::string& storedText) { return SaveTest::MonoReads(_oracle, _dir.Path(), storedText); }

  std::string _oracle;
  // GoogleTest makes a new fixture object for each test, so the tests do not share the files they
  // exchange with Mono.
  TempFolder _dir;
};

TEST_F(PackRecordMonoLive, BinaryFormatterReadsTheRecordsWeStore) {
  for (const Case& c : Cases()) {
    if (c.ReadOnly) continue;
    EXPECT_EQ(MonoReads(SaveTableFormat::ToText(ProfileWith(c.Record))), Data(std::string("mono-") + c.Name + ".txt"))
        << c.Name;
  }
}

TEST_F(PackRecordMonoLive, BinaryFormatterReadsWhatTheCollectorSaved) {
  PackTest::PackWorld world;
  PackTest::PackFiles pack2 = PackTest::MakePack(2, PackTest::LevelsOf(2));
  world.Serve(pack2, "1.0");
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  world.Start();
  world.Collector->TryLoadLevelPack(30);
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
  const std::string& profile = world.Saves.GetActiveStorageReference()->DisplayName;
  // The profile's text is kept in the preferences under the display name of the active storage.
  const std::string stored = world.Saves.Prefs().GetString(profile);
  const std::string text = MonoReads(stored);

  // The expected record is built from the packs in memory, so the stored profile must agree with
  // what the collector holds after the download.
  const PackCollectorRecord expected{
      false,
      {world.Collector->FindPack(1)->Setting, world.Collector->FindPack(2)->Setting}};
  // Makes sure that the download filled in a checksum, so the comparison covers a real value and
  // not an empty one.
  ASSERT_TRUE(expected.PackSettings[1].MainCheckSum);
  PlayerPrefsSaveStorage only;
  only.SetPackCollectorSettings(expected.ToRecord());
  const std::string alone = TextOf(only);
  // The first line is left out and the rest is searched for in the profile's text, because the
  // profile may hold other values and the full texts need not be equal. Without a line break, npos
  // + 1 wraps to 0 and the whole text is used.
  const std::string line = alone.substr(alone.find('\n') + 1);
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST_F(PackRecordMonoLive, BinaryFormatterStillWritesTheGoldensAndReadsOurRewriteOfThem) {
  // Error output is merged into the normal output, so a failed run shows Mono's own message in the
  // assertion.
  ShellRun written = Shell("mono " + _oracle + " write " + _dir.Path().string() + " 2>&1");
  ASSERT_EQ(written.Status, 0) << written.Output;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const std::string golden = std::string("mono-") + c.Name;
    // The oracle writes its files without the "mono-" prefix that the committed goldens carry.
    EXPECT_EQ(NrbfTest::ReadText((_dir.Path() / (std::string(c.Name) + ".b64")).string()), Data(golden + ".b64"));
    EXPECT_EQ(NrbfTest::ReadText((_dir.Path() / (std::string(c.Name) + ".txt")).string()), Data(golden + ".txt"));
    // The null case is compared with its goldens above, but it cannot be rewritten: our record
    // would store it as an empty array.
    if (c.ReadOnly) continue;

    // Read as the collector reads it, stored again as the collector stores it.
    SaveTableFormat::ReadTable table = SaveTableFormat::FromText(Data(golden + ".b64"));
    PlayerPrefsSaveStorage storage(std::move(table.Data), table.Version);
    auto record = PackCollectorRecord::FromRecord(storage.GetPackCollectorSettings());
    ASSERT_TRUE(record);
    // Only the packs record is replaced. The other values stay as they were read, so the result
    // can be compared with the golden of the whole table.
    storage.SetPackCollectorSettings(record->ToRecord());
    EXPECT_EQ(MonoReads(SaveTableFormat::ToText(storage)), Data(golden + ".txt"));
  }
}

}  // namespace
