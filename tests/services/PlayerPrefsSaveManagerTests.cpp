// Profiles: the first run, the order rules, removing and switching, what Save writes, and surviving a
// restart on the real preferences file.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "platform/storage/FilePlayerPrefs.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/SaveManagerInstaller.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "tests/services/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Game::Managers::SaveManager::ISaveManager;
using Game::Managers::SaveManager::ISaveStorage;
using Game::Managers::SaveManager::MemorySaveManager;
using Game::Managers::SaveManager::SaveManagerInstaller;
using Game::Managers::SaveManager::SaveStorageReferencePtr;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;
using Game::Managers::SaveManager::Signals::SaveSignal;

// Preferences and a bus that outlive the managers a test makes over them, one after another.
struct Profiles : testing::Test {
  // Declared before a manager is made, since Save fires this signal on the bus.
  Profiles() { Bus.DeclareSignal<SaveSignal>(); }
  // Each call reads the preferences as they stand. What an earlier manager changed without calling
  // Save is not in the new one.
  std::unique_ptr<PlayerPrefsSaveManager> Load(PlayerPrefsSaveManager::Settings settings = {}) {
    return std::make_unique<PlayerPrefsSaveManager>(settings, Bus, Prefs, Log.Log);
  }
  // A manager over the preferences as the last one saved them.
  std::unique_ptr<PlayerPrefsSaveManager> Restart() { return Load(); }

  static std::vector<std::string> Names(const ISaveManager& manager) {
    std::vector<std::string> names;
    for (const auto& reference : manager.GetAvailableStorageReferences()) names.push_back(reference->DisplayName);
    return names;
  }
  // The "(none)" text lets a test compare names without a null check when no profile is active.
  static std::string ActiveName(const ISaveManager& manager) {
    auto active = manager.GetActiveStorageReference();
    return active ? active->DisplayName : "(none)";
  }
  // Decodes a preference straight from its text, past any live manager, so a check sees what was
  // written and not what a manager holds in memory.
  PlayerPrefsSaveStorage Stored(const std::string& preference) {
    auto read = SaveTableFormat::FromText(Prefs.GetString(preference));
    return PlayerPrefsSaveStorage(std::move(read.Data), read.Version);
  }
  // Over empty preferences Load makes the Player profile, which is removed so that the list is
  // exactly `names`, each with the file name "<name>.dat". The first becomes active; with no names
  // there is no active profile. Nothing is saved here.
  std::unique_ptr<PlayerPrefsSaveManager> WithProfiles(const std::vector<std::string>& names) {
    auto manager = Load();
    manager->RemoveStorage("Player.dat");
    for (const auto& name : names) manager->CreateStorage(name, name + ".dat");
    if (!names.empty()) manager->SetActiveStorageToName(names[0]);
    return manager;
  }

  DI::SignalBus Bus;
  Storage::MemoryPlayerPrefs Prefs;
  TestLog Log;
};

// The default profile exists in memory alone until Save, which then writes the profile and the
// common table with one flush of the preferences.
TEST_F(Profiles, TheFirstRunMakesTheActivePlayerProfileAndTheFirstSaveWritesItAsMonoWould) {
  auto manager = Load();
  EXPECT_TRUE(Log.Lines->Contains(Engine::LogLevel::Info, "Storage: data"));
  EXPECT_EQ(Names(*manager), std::vector<std::string>{"Player"});
  ASSERT_NE(manager->GetActiveStorageReference(), nullptr);
  EXPECT_EQ(manager->GetActiveStorageReference()->FileName, "Player.dat");
  // A comparison of pointers: looking a profile up by its name gives the same storage object as
  // the active one, not a second reading of it.
  EXPECT_EQ(manager->GetActiveStorage(), manager->GetByNameStorageReferences("Player"));
  EXPECT_FALSE(manager->GetCommonStorage().Has("first_start_app"));
  EXPECT_TRUE(Prefs.Keys().empty()) << "nothing is written before the first save";

  manager->Save();
  EXPECT_EQ(Prefs.Keys(), (std::vector<std::string>{"Player", "data"}));
  EXPECT_EQ(Prefs.SaveCount(), 1);
  // The common table of a first run, byte for byte as BinaryFormatter writes it (whole buffer).
  EXPECT_EQ(Prefs.GetString("data"), Codec::Base64::Encode(NrbfTest::ReadFile(NrbfTest::DataPath("nrbf-common.bin"))));
  // A profile with no values still gets a preference of its own. Without one, the next load would
  // drop it from the list.
  EXPECT_TRUE(Stored("Player").Data().empty());
}

TEST_F(Profiles, TheActiveProfileAndTheOrderSurviveARestart) {
  auto manager = WithProfiles({"A", "B", "C"});
  // SetActiveStorage looks for a file name, SetActiveStorageToName for a display name. The tests
  // use both, so "B.dat" and "B" mean the same profile here.
  manager->SetActiveStorage("B.dat");
  manager->GetActiveStorage()->SetCurrentLevel(7);
  manager->Save();
  // The first manager is gone before the next is made, so the preferences are the one thing that
  // can carry the state over.
  manager.reset();

  auto again = Restart();
  EXPECT_EQ(Names(*again), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ActiveName(*again), "B");
  EXPECT_EQ(again->GetActiveStorage()->GetCurrentLevel(), 7);
  // The active profile is remembered by its file name, not by its display name.
  EXPECT_EQ(Stored("data").Get<std::string>("active_storage_id", ""), "B.dat");
}

// Four situations in a row on one manager: removing an inactive profile, the active one, an
// unknown one, and the last one left, after which both active getters return null.
TEST_F(Profiles, RemovingTheActiveProfileActivatesTheFirstAndOthersLeaveItAlone) {
  auto manager = WithProfiles({"A", "B", "C"});
  manager->SetActiveStorageToName("B");
  manager->RemoveStorage("C.dat");
  EXPECT_EQ(ActiveName(*manager), "B");
  manager->RemoveStorageToDisplayName("B");
  EXPECT_EQ(ActiveName(*manager), "A");
  // A name or file name that matches nothing is ignored; the list and the active profile stay as
  // they were.
  manager->RemoveStorageToDisplayName("nobody");
  manager->RemoveStorage("nobody.dat");
  EXPECT_EQ(Names(*manager), std::vector<std::string>{"A"});
  manager->RemoveStorage("A.dat");
  EXPECT_EQ(manager->GetActiveStorage(), nullptr);
  EXPECT_EQ(manager->GetActiveStorageReference(), nullptr);
}

// Freed places are used like a stack. In the second row B and then C are removed: E takes the
// place C left, F takes the one B left, and the order is A, F, E. In the third row D takes B's
// place, no freed place remains, and E goes to the end.
TEST_F(Profiles, ANewProfileTakesThePlaceOfTheMostRecentlyRemovedOne) {
  struct Case {
    std::vector<std::string> Remove;
    std::vector<std::string> Create;
    std::vector<std::string> Order;
  };
  const Case cases[] = {
      {{"B"}, {"D"}, {"A", "D", "C"}},
      {{"B", "C"}, {"E", "F"}, {"A", "F", "E"}},
      {{"B"}, {"D", "E"}, {"A", "D", "C", "E"}},
      {{}, {"D"}, {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    // Starts each case from empty preferences; otherwise Load would find the list the previous
    // case saved instead of making Player.
    Prefs = Storage::MemoryPlayerPrefs();
    auto manager = WithProfiles({"A", "B", "C"});
    for (const auto& name : c.Remove) manager->RemoveStorageToDisplayName(name);
    for (const auto& name : c.Create) manager->CreateStorage(name, name + ".dat");
    EXPECT_EQ(Names(*manager), c.Order);
    manager->Save();
    // Checked through a second manager, because the order must come from the written list and not
    // from the first manager's memory.
    EXPECT_EQ(Names(*Restart()), c.Order) << "the written list keeps the order";
  }
}

TEST_F(Profiles, SwitchingFindsTheFirstMatchAndAnUnknownNameChangesNothing) {
  auto manager = WithProfiles({"A", "B"});
  // Kept to show later that switching away and back returns the same storage object, so a holder's
  // pointer still refers to the active profile.
  ISaveStorage* a = manager->GetActiveStorage();
  manager->SetActiveStorage("B.dat");
  EXPECT_EQ(ActiveName(*manager), "B");
  // Both ways of switching leave the active profile alone when nothing matches, rather than
  // falling back to the first as removal does.
  manager->SetActiveStorage("nobody.dat");
  manager->SetActiveStorageToName("nobody");
  EXPECT_EQ(ActiveName(*manager), "B");
  manager->SetActiveStorageToName("A");
  EXPECT_EQ(manager->GetActiveStorage(), a);

  // Display names may repeat while the file names differ. From here on there are two profiles
  // called B, stored as B.dat and B2.dat.
  SaveStorageReferencePtr made = manager->CreateStorage("B", "B2.dat");
  EXPECT_EQ(ActiveName(*manager), "A") << "a new profile is not made active";
  manager->SetActiveStorageToName("B");
  EXPECT_EQ(manager->GetActiveStorageReference()->FileName, "B.dat") << "the first of two";
  EXPECT_EQ(manager->GetByNameStorageReferences("B"), manager->GetByNameStorageReferences("B"));
  manager->SetActiveStorage("B2.dat");
  EXPECT_EQ(manager->GetActiveStorageReference(), made);
  // The two lookups by name go opposite ways: switching takes the first B,
  // GetByNameStorageReferences the last. Code that mixes them can reach two different profiles for
  // one name.
  EXPECT_EQ(manager->GetByNameStorageReferences("B"), manager->GetActiveStorage()) << "the last of two";
  EXPECT_EQ(manager->GetByNameStorageReferences("nobody"), nullptr);
}

// The list taken before B is created still has one element, and its shared reference outlives the
// removal of A. A profile made again with the same name and file name is a new reference, so
// comparing references does not mean comparing names.
TEST_F(Profiles, ReferencesAreKeptByIdentityAndAListIsACopy) {
  auto manager = WithProfiles({"A"});
  auto list = manager->GetAvailableStorageReferences();
  manager->CreateStorage("B", "B.dat");
  EXPECT_EQ(list.size(), 1u);
  manager->RemoveStorageToDisplayName("A");
  ASSERT_EQ(list[0]->DisplayName, "A") << "a removed profile's reference stays valid for its holder";
  SaveStorageReferencePtr again = manager->CreateStorage("A", "A.dat");
  EXPECT_NE(again, list[0]);
}

TEST_F(Profiles, ARemovedProfilesStorageStaysValidForItsHolders) {
  auto manager = WithProfiles({"A", "B"});
  // A plain pointer that the test goes on using after the profile is removed. The manager must
  // therefore keep the storage of removed profiles alive for as long as it lives itself.
  ISaveStorage* a = manager->GetActiveStorage();
  a->SetCurrentLevel(3);
  manager->RemoveStorageToDisplayName("A");
  // A new profile takes A's place in the list, but must not be given A's storage object, or the
  // level 3 read below would belong to C.
  manager->CreateStorage("C", "C.dat");
  EXPECT_EQ(a->GetCurrentLevel(), 3);
  EXPECT_NE(manager->GetByNameStorageReferences("C"), a);
}

TEST_F(Profiles, ACreatedProfileWithoutAFileNameGetsANewGuid) {
  auto manager = Load();
  auto first = manager->CreateStorage("A");
  auto second = manager->CreateStorage("B");
  // The form of a version 4 GUID in lower case: the third group begins with 4 and the fourth with
  // 8, 9, a or b. regex_match needs the whole name to fit, so braces or an added ".dat" would
  // fail.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(first->FileName, guid)) << first->FileName;
  EXPECT_NE(first->FileName, second->FileName);
}

TEST_F(Profiles, AListedProfileWhosePreferenceWentIsDroppedAndTheFirstRemainingIsActive) {
  auto manager = WithProfiles({"A", "B", "C"});
  manager->SetActiveStorage("B.dat");
  manager->Save();
  manager.reset();
  // A profile's preference is keyed by its display name, here "B", though its file name is
  // "B.dat". The list in the common table still names it, and the saved active id now points to a
  // profile that cannot be loaded.
  Prefs.DeleteKey("B");
  auto again = Restart();
  EXPECT_EQ(Names(*again), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(ActiveName(*again), "A");
  EXPECT_FALSE(Log.HasWarnings()) << "a profile deleted outside the game goes silently";
}

TEST_F(Profiles, AnActiveIdThatMatchesNoProfileActivatesTheFirst) {
  auto manager = WithProfiles({"A", "B"});
  manager->SetActiveStorage("B.dat");
  manager->Save();
  auto common = Stored("data");
  // Alters the written common table and puts it back as text, which leaves a list of A and B with
  // an active id that neither has.
  common.Set("active_storage_id", "ghost.dat");
  Prefs.SetString("data", SaveTableFormat::ToText(common));
  // Dropped after the edit, so the test also relies on a manager writing nothing when it is
  // destroyed; a write there would bring back "B.dat".
  manager.reset();
  EXPECT_EQ(ActiveName(*Restart()), "A");
}

// An empty list and an absent list are different states. The absent one means a first run and
// gives the Player profile; the empty one is a saved choice and is kept.
TEST_F(Profiles, SavingWithNoProfileWritesAnEmptyListAndTheNextLoadHasNoProfile) {
  auto manager = WithProfiles({});
  EXPECT_EQ(manager->GetActiveStorage(), nullptr);
  manager->Save();
  auto common = Stored("data");
  // The fallback "absent" tells a key stored with an empty text from a key that was never written.
  EXPECT_EQ(common.Get<std::string>("active_storage_id", "absent"), "");
  EXPECT_EQ(NrbfTest::Show(common.Get<SaveRecordArray>("reference_list", nullptr)),
            "array<Game.Managers.SaveManager.SaveStorageReference>[]");
  manager.reset();
  auto again = Restart();
  EXPECT_TRUE(Names(*again).empty()) << "the default profile comes only when the list is absent";
  EXPECT_EQ(again->GetActiveStorage(), nullptr);
  EXPECT_NE(&again->GetCommonStorage(), nullptr);
}

// Subscribers get their chance to store values before any table is turned into text. If the signal
// came after the writing, the 40 coins would wait for the next save.
TEST_F(Profiles, SaveFiresSaveSignalFirstThenWritesEveryStorageAndFlushes) {
  auto manager = WithProfiles({"A", "B"});
  manager->SetActiveStorage("B.dat");
  std::vector<std::string> heard;
  auto subscription = Bus.Subscribe<SaveSignal>([&](const SaveSignal& s) {
    EXPECT_EQ(s.CommonSaveStorage, &manager->GetCommonStorage());
    EXPECT_EQ(s.ActiveSaveStorage, manager->GetActiveStorage());
    // Nothing was saved before in this test, so the missing "data" key proves that the signal came
    // ahead of the writing.
    heard.push_back(Prefs.Has("data") ? "after" : "before");
    // What a subscriber stores now is in this save.
    s.ActiveSaveStorage->SetCoinCount(40);
  });
  manager->Save();
  EXPECT_EQ(heard, std::vector<std::string>{"before"});
  EXPECT_EQ(Prefs.Saved().size(), 3u) << "A, B and data reached the permanent copy";
  EXPECT_EQ(Stored("B").GetCoinCount(0), 40);

  // A failed write does not reach the caller of Save as an exception; it shows as a warning in the
  // log.
  Prefs.SetSaveFails(true);
  manager->Save();
  EXPECT_TRUE(Log.HasWarningWith("the preferences were not written"));
}

// Profiles and the common table share one set of preference keys, so a profile may not take the
// common table's name: CreateStorage answers null for it. Which name is refused follows the
// settings, "saves" here and not "data".
TEST_F(Profiles, AnotherPreferenceNameKeepsTheCommonStorageThere) {
  auto manager = Load({"saves"});
  EXPECT_TRUE(Log.Lines->Contains(Engine::LogLevel::Info, "Storage: saves"));
  manager->Save();
  EXPECT_EQ(Prefs.Keys(), (std::vector<std::string>{"Player", "saves"}));
  EXPECT_NE(manager->CreateStorage("data", "data.dat"), nullptr) << "\"data\" is a free name here";
  EXPECT_EQ(manager->CreateStorage("saves", "saves.dat"), nullptr);
}

// --- composition ---

// Stores into the active profile when the scope ends, as managers that keep their records do.
struct RecordKeeper final : DI::IDisposable {
  explicit RecordKeeper(ISaveManager& saves) : Saves(saves) {}
  // Writes during disposal, which is kept only if the manager saves after this object is disposed.
  // There must be an active profile, as the pointer is used unchecked.
  void Dispose() override { Saves.GetActiveStorage()->SetStarCount(9); }
  ISaveManager& Saves;
};

TEST_F(Profiles, TheInstalledManagerLoadsWhenTheScopeIsBuiltAndSavesLastWhenItEnds) {
  {
    // Leaves a saved profile at level 4 and is gone before the scope is built, so the installed
    // manager has something to load.
    auto seed = Load();
    seed->GetActiveStorage()->SetCurrentLevel(4);
    seed->Save();
  }
  DI::Container scope;
  DI::SignalBusInstaller::Install(scope);
  SaveManagerInstaller installer({"data"}, Prefs, Log.Log);
  scope.Install(installer);
  // Nothing in the test resolves the keeper, so NonLazy is what gets it made. Making it resolves
  // the save manager first.
  scope.Bind<RecordKeeper>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<RecordKeeper>(r.Resolve<ISaveManager>()); })
      .AsSingle()
      .NonLazy();
  scope.Initialize();
  auto& saves = scope.Resolve<ISaveManager>();
  EXPECT_EQ(&saves, &scope.Resolve<PlayerPrefsSaveManager>());
  EXPECT_EQ(saves.GetActiveStorage()->GetCurrentLevel(), 4);
  // The seed has already saved once, so the test compares with the count before disposal: ending
  // the scope adds exactly one save.
  int savesBefore = Prefs.SaveCount();
  scope.Dispose();
  EXPECT_EQ(Prefs.SaveCount(), savesBefore + 1);
  EXPECT_EQ(Stored("Player").GetStarCount(), 9) << "the manager's save came after the other disposals";
}

// An installer given no preferences binds the memory manager under both its own type and
// ISaveManager, and the two resolve to one object.
TEST_F(Profiles, WithoutPreferencesTheInstallerKeepsTheSavesInMemory) {
  DI::Container scope;
  DI::SignalBusInstaller::Install(scope);
  SaveManagerInstaller installer;
  scope.Install(installer);
  scope.Initialize();
  auto& memory = scope.Resolve<MemorySaveManager>();
  EXPECT_EQ(&scope.Resolve<ISaveManager>(), &memory);
  int heard = 0;
  auto subscription = scope.Resolve<DI::SignalBus>().Subscribe<SaveSignal>([&heard] { ++heard; });
  memory.Save();
  EXPECT_EQ(heard, 1) << "on the scope's bus";
  EXPECT_EQ(memory.SaveCount(), 1);
  EXPECT_TRUE(memory.Prefs().Has("Player"));
  scope.Dispose();

  // Made by hand, with no container or bus passed in, it still has an active profile and can save.
  MemorySaveManager alone;
  EXPECT_NE(alone.GetActiveStorage(), nullptr);
  alone.Save();
  EXPECT_EQ(alone.SaveCount(), 1);
}

// The inner block closes the first preferences object before the second opens the same folder.
// With both open, the second would not own the folder and could not save.
TEST(ProfilesOnDisk, EveryKeyOfEveryProfileSurvivesARestart) {
  TempFolder folder;
  TestLog log;
  DI::SignalBus bus;
  bus.DeclareSignal<SaveSignal>();
  std::string expectedB;
  {
    Storage::FilePlayerPrefs prefs(folder.Path(), log.Log);
    PlayerPrefsSaveManager manager({}, bus, prefs, log.Log);
    manager.CreateStorage("Anna", "Anna.dat");
    manager.SetActiveStorageToName("Anna");
    ISaveStorage& anna = *manager.GetActiveStorage();
    anna.SetCurrentLevel(12);
    anna.SetTypeLevel(Game::Managers::LevelSettingsManager::ELevelType::Previous);
    anna.SetMusicVolume(55.5f);
    anna.SetLastPlayingTime(1234.5);
    anna.SetLevelOpenChest(3);
    anna.SetBoostersSettings(Boosters());
    anna.SetLevelCompletedSettings(LevelCompleted("Anna"));
    anna.SetLocalizationAssetId("\xD1\x80\xD1\x83");  // non-ASCII text
    manager.GetCommonStorage().Set("first_start_app", true);
    manager.GetCommonStorage().SetRateManagerSettings(RateSettings());
    // The whole table as text, taken before saving. Comparing it after the restart covers the keys
    // that have no check of their own.
    expectedB = NrbfTest::TableText(SaveTableFormat::ToGraph(static_cast<PlayerPrefsSaveStorage&>(anna)));
    manager.Save();
  }
  Storage::FilePlayerPrefs prefs(folder.Path(), log.Log);
  PlayerPrefsSaveManager manager({}, bus, prefs, log.Log);
  EXPECT_EQ(Profiles::Names(manager), (std::vector<std::string>{"Player", "Anna"}));
  EXPECT_EQ(Profiles::ActiveName(manager), "Anna");
  auto& anna = static_cast<PlayerPrefsSaveStorage&>(*manager.GetActiveStorage());
  EXPECT_EQ(NrbfTest::TableText(SaveTableFormat::ToGraph(anna)), expectedB);
  EXPECT_EQ(anna.GetCurrentLevel(), 12);
  EXPECT_EQ(anna.GetLocalizationAssetId(""), "\xD1\x80\xD1\x83");
  EXPECT_TRUE(manager.GetCommonStorage().Has("first_start_app"));
  EXPECT_FALSE(log.HasWarnings());
}

// `owner` stays open to the end, so the second preferences object finds the folder taken. It still
// reads level 5, but the 6 set later stays in memory.
TEST(ProfilesOnDisk, ASecondCopyOfTheGamePlaysOnWithoutSavingAndSaysSoOnce) {
  TempFolder folder;
  TestLog log;
  DI::SignalBus bus;
  bus.DeclareSignal<SaveSignal>();
  Storage::FilePlayerPrefs owner(folder.Path(), log.Log);
  {
    PlayerPrefsSaveManager manager({}, bus, owner, log.Log);
    manager.GetActiveStorage()->SetCurrentLevel(5);
    manager.Save();
  }
  const std::string saved = TempFolder::ReadAll(owner.FilePath());
  // Drops what the owner logged, so that the count below belongs to the second copy.
  log.Lines->Clear();
  Storage::FilePlayerPrefs second(folder.Path(), log.Log);
  PlayerPrefsSaveManager manager({}, bus, second, log.Log);
  EXPECT_EQ(manager.GetActiveStorage()->GetCurrentLevel(), 5);
  manager.GetActiveStorage()->SetCurrentLevel(6);
  manager.Save();
  manager.Save();
  int warnings = 0;
  // Adds 1 for each entry whose level is not Info, errors included.
  for (const auto& entry : log.Lines->Entries()) warnings += entry.Level != Engine::LogLevel::Info;
  EXPECT_EQ(warnings, 1) << "the copy that does not own the folder says so when it opens it, not at every save";
  EXPECT_EQ(TempFolder::ReadAll(owner.FilePath()), saved);
}

}  // namespace
