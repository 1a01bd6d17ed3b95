// Stored text that cannot be read, hostile streams, names the preferences already use, and records
// that cannot be written: the game carries on with the fallback and nothing stored is lost.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/codec/NrbfWriter.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/PlayerPrefsSaveManager.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "services/SaveManager/Signals/SaveSignal.h"
#include "tests/services/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using Codec::Nrbf::ArrayPtr;
using Codec::Nrbf::MakeObject;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveManager;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;
using Game::Managers::SaveManager::Signals::SaveSignal;

// Prefs belongs to the fixture and outlives the managers that Load makes, so a second Load acts
// like a restart of the game on the same stored data. SaveSignal is declared before a manager
// receives the bus.
struct Faults : testing::Test {
  Faults() { Bus.DeclareSignal<SaveSignal>(); }
  std::unique_ptr<PlayerPrefsSaveManager> Load() {
    return std::make_unique<PlayerPrefsSaveManager>(PlayerPrefsSaveManager::Settings{}, Bus, Prefs, Log.Log);
  }
  static std::string Text(const PlayerPrefsSaveStorage& storage) { return SaveTableFormat::ToText(storage); }
  static std::string Level(int32_t level) {
    PlayerPrefsSaveStorage storage;
    storage.SetCurrentLevel(level);
    return Text(storage);
  }
  // A common table that lists these profiles, the first active.
  static std::string Common(const std::vector<std::string>& names) {
    // A profile is listed with its file name, "Anna.dat", while its table is stored in the
    // preference "Anna", without the ending. The two must stay in step for a test's table to be
    // found.
    std::vector<Value> references;
    for (const auto& name : names) {
      SaveRecord reference = SaveGraph::MakeRecord(SaveClasses::SaveStorageReference);
      reference->Add("DisplayName", TypeInfo::OfString(), name).Add("FileName", TypeInfo::OfString(), name + ".dat");
      references.emplace_back(reference);
    }
    PlayerPrefsSaveStorage common;
    common.Set("reference_list", SaveGraph::MakeRecordArray(SaveClasses::SaveStorageReference, references));
    // The active profile is named by its file name, not by its display name. An empty list leaves
    // the entry out.
    if (!names.empty()) common.Set("active_storage_id", names[0] + ".dat");
    return Text(common);
  }
  // Encodes a graph whatever its root is, so that a test can store well-formed streams that are
  // not a storage table.
  static std::string Stream(const Value& root) { return Codec::Base64::Encode(Codec::Nrbf::WritePadded(root)); }

  DI::SignalBus Bus;
  Storage::MemoryPlayerPrefs Prefs;
  TestLog Log;
};

// Stored texts that are not a storage table, each with the reason it is not.
std::vector<std::pair<std::string, std::function<std::string()>>> Unreadable() {
  // Written with Write and not WritePadded, so that cutting at the end removes part of the stream
  // itself and not mere padding.
  auto valid = [] {
    PlayerPrefsSaveStorage storage;
    storage.SetCurrentLevel(12);
    storage.SetBoostersSettings(Boosters());
    return Codec::Nrbf::Write(SaveTableFormat::ToGraph(storage));
  };
  auto truncated = [valid](size_t keep) {
    // Both values are captured by copy, because the function runs long after Unreadable has
    // returned. The same holds for the other lambdas of the list.
    return [valid, keep] {
      auto bytes = valid();
      bytes.resize(keep != 0 ? keep : bytes.size() / 2);  // 0: half of it
      return Codec::Base64::Encode(bytes);
    };
  };
  // Puts together a storage by hand from separate key and value lists, which allows what a real
  // table rules out: lists of unequal length, repeated keys, or keys that are no text.
  auto table = [](std::vector<Value> keys, std::vector<Value> values, const std::string& rootClass) {
    ObjectPtr hashtable = MakeObject("System.Collections.Hashtable");
    hashtable->Add("Keys", TypeInfo::OfObjectArray(), MakeArray(TypeInfo::OfObject(), std::move(keys)))
        .Add("Values", TypeInfo::OfObjectArray(), MakeArray(TypeInfo::OfObject(), std::move(values)));
    ObjectPtr root = MakeObject(rootClass, std::string(SaveClasses::Library));
    root->Add("Data", TypeInfo::OfSystemClass("System.Collections.Hashtable"), hashtable);
    return Faults::Stream(root);
  };
  const std::string storageClass(SaveClasses::PlayerPrefsSaveStorage);
  return {
      {"not Base64", [] { return std::string("this is not base64!"); }},
      {"Base64 of garbage", [] { return Codec::Base64::Encode(std::vector<uint8_t>{0x00, 0x01, 0xFF, 0x42, 0x13}); }},
      {"cut in the header", truncated(10)},
      {"cut in the middle", truncated(0)},
      {"cut before its end", [valid] {
         // The final byte of such a stream is its end record. Without it the data is complete, but
         // nothing confirms that the stream was not cut.
         auto bytes = valid();
         bytes.pop_back();
         return Codec::Base64::Encode(bytes);
       }},
      {"another root class", [table] { return table({Value(std::string("a"))}, {Value(1)}, "Evil.Payload"); }},
      {"a bare table as root",
       [] {
         // The table is sound and empty; the fault is just that no storage object surrounds it.
         ObjectPtr hashtable = MakeObject("System.Collections.Hashtable");
         hashtable->Add("Keys", TypeInfo::OfObjectArray(), MakeArray(TypeInfo::OfObject()))
             .Add("Values", TypeInfo::OfObjectArray(), MakeArray(TypeInfo::OfObject()));
         return Faults::Stream(hashtable);
       }},
      {"keys and values apart", [table, storageClass] { return table({Value(std::string("a")), Value(std::string("b"))}, {Value(1)}, storageClass); }},
      {"a repeated key", [table, storageClass] { return table({Value(std::string("a")), Value(std::string("a"))}, {Value(1), Value(2)}, storageClass); }},
      {"a number as key", [table, storageClass] { return table({Value(7)}, {Value(1)}, storageClass); }},
      {"a null key", [table, storageClass] { return table({Value()}, {Value(1)}, storageClass); }},
      {"Data not a table",
       [storageClass] {
         ObjectPtr root = MakeObject(storageClass, std::string(SaveClasses::Library));
         // The root class is the right one here, so the reader has to check the type of the member
         // as well, and not take 5 for a table.
         root->Add("Data", TypeInfo::OfObject(), 5);
         return Faults::Stream(root);
       }},
      {"nested far too deep",
       [table, storageClass] {
         Value inner = 1;
         // Each turn wraps the previous value in one more box, so the number 1 ends up 200 boxes
         // deep. A reader that calls itself for each box needs a limit on depth.
         for (int depth = 0; depth < 200; ++depth) {
           ObjectPtr wrapper = MakeObject("Deep.Box", std::string(SaveClasses::Library));
           wrapper->Add("next", TypeInfo::OfObject(), inner);
           wrapper->Inline = true;
           inner = wrapper;
         }
         return table({Value(std::string("deep"))}, {inner}, storageClass);
       }},
      {"a cycle",
       [table, storageClass] {
         ArrayPtr loop = MakeArray(TypeInfo::OfObject());
         // The array's one item is the array itself. That is also a ring of shared pointers, which
         // would not be freed by itself, so the text is made first and the ring is then broken by
         // clearing the items.
         loop->Items.emplace_back(loop);
         std::string text = table({Value(std::string("loop"))}, {Value(loop)}, storageClass);
         loop->Items.clear();  // let it go
         return text;
       }},
      {"an absurd array length",
       [] {
         // header (root id 1), ArraySingleObject id 1 of 2^31-1 elements, covered by one null run, end
         std::vector<uint8_t> bytes = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                                       0x10, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F,
                                       0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B};
         // The stream agrees with itself: one short record accounts for the whole claimed length.
         // A reader therefore cannot wait for the input to run out, but has to refuse the length
         // before reserving room for some two billion elements.
         return Codec::Base64::Encode(bytes);
       }},
  };
}

TEST_F(Faults, AnUnreadableProfileStartsEmptyWithAWarningAndItsTextIsKeptAside) {
  for (const auto& [why, make] : Unreadable()) {
    SCOPED_TRACE(why);
    // A fresh store and log for each text, or a copy kept aside or a warning from the text before
    // could satisfy the checks of this one.
    Prefs = Storage::MemoryPlayerPrefs();
    Log.Lines->Clear();
    const std::string bad = make();
    // Anna is the active profile and holds the bad text. Boris is sound and shows that one
    // unreadable profile does not harm its neighbour.
    Prefs.SetString("data", Common({"Anna", "Boris"}));
    Prefs.SetString("Anna", bad);
    Prefs.SetString("Boris", Level(8));

    auto manager = Load();
    ASSERT_NE(manager->GetByNameStorageReferences("Anna"), nullptr) << "the profile stays";
    // Level 0 is what an empty storage reports, so nothing from the bad text has seeped in.
    EXPECT_EQ(manager->GetByNameStorageReferences("Anna")->GetCurrentLevel(), 0);
    EXPECT_EQ(manager->GetByNameStorageReferences("Boris")->GetCurrentLevel(), 8);
    EXPECT_TRUE(Log.HasWarningWith("the preference \"Anna\" could not be read")) << Log.Lines->Entries().size();
    EXPECT_EQ(Prefs.GetString("Anna~unreadable"), bad);

    manager->Save();
    EXPECT_EQ(Prefs.GetString("Anna~unreadable"), bad) << "still there after the save over it";
    // The save replaced the bad text under the profile's own name with a table that can be read
    // again. FromText throws for a text that is not a table.
    EXPECT_NO_THROW(SaveTableFormat::FromText(Prefs.GetString("Anna")));
  }
}

TEST_F(Faults, TheSameUnreadableTextIsKeptOnceAndAnotherGetsANameOfItsOwn) {
  Prefs.SetString("data", Common({"Anna"}));
  Prefs.SetString("Anna", "broken one");
  Load();
  // Nothing was saved in between, so the second load meets the same broken text again. It finds an
  // equal copy already kept and does not make a "-2".
  Load();
  EXPECT_EQ(Prefs.GetString("Anna~unreadable"), "broken one");
  EXPECT_FALSE(Prefs.Has("Anna~unreadable-2"));
  // Another text must not replace the first copy, so it gets a numbered name, and the numbers
  // start at 2.
  Prefs.SetString("Anna", "broken two");
  Load();
  EXPECT_EQ(Prefs.GetString("Anna~unreadable"), "broken one");
  EXPECT_EQ(Prefs.GetString("Anna~unreadable-2"), "broken two");
}

TEST_F(Faults, AnEmptyStoredTextIsAnEmptyStorageWithoutAWord) {
  Prefs.SetString("data", Common({"Anna"}));
  Prefs.SetString("Anna", "");
  auto manager = Load();
  EXPECT_NE(manager->GetByNameStorageReferences("Anna"), nullptr);
  EXPECT_FALSE(Log.HasWarnings());
  // The list of keys is exact, so it also shows that no "~unreadable" copy was made of the empty
  // text.
  EXPECT_EQ(Prefs.Keys(), (std::vector<std::string>{"Anna", "data"}));
}

TEST_F(Faults, AnUnreadableCommonStorageLetsTheDefaultProfileLoadTheExistingPlayer) {
  // Without a readable list the manager falls back to one default profile, whose file is
  // "Player.dat". Its table is read from the preference "Player", where the progress already lies.
  Prefs.SetString("data", "@@@ not a table @@@");
  Prefs.SetString("Player", Level(12));
  // This table is no longer listed anywhere, so neither the load nor the save may touch it.
  Prefs.SetString("Anna", Level(3));
  auto manager = Load();
  EXPECT_TRUE(Log.HasWarningWith("the preference \"data\" could not be read"));
  ASSERT_NE(manager->GetActiveStorageReference(), nullptr);
  EXPECT_EQ(manager->GetActiveStorageReference()->FileName, "Player.dat");
  EXPECT_EQ(manager->GetActiveStorage()->GetCurrentLevel(), 12) << "the player's progress, not an empty storage";

  manager->Save();
  EXPECT_EQ(Prefs.GetString("data~unreadable"), "@@@ not a table @@@");
  EXPECT_EQ(Prefs.GetString("Anna"), Level(3)) << "a profile of the lost list is left as it was";
  // The first manager goes before the second loads, as in a restart. By now "data" holds the list
  // written by Save, so level 12 is reached through a readable list this time.
  manager.reset();
  EXPECT_EQ(Load()->GetActiveStorage()->GetCurrentLevel(), 12);
}

TEST_F(Faults, AProfileCannotBeNamedAfterAPreferenceThatHoldsOtherData) {
  Prefs.SetString("data~unreadable", "kept");
  Prefs.SetString("notes", "someone's text");
  Prefs.SetString("Gone", Level(5));  // a profile removed earlier: its table is kept aside, then saved over
  auto manager = Load();
  // "promo_date" is not stored in this test, so its refusal rests on the name alone. "notes" is no
  // reserved name and is refused for what it holds, a text that is not a table.
  for (const char* name : {"data", "promo_date", "data~unreadable", "notes"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(manager->CreateStorage(name, "x.dat"), nullptr);
    // Warnings pile up over the turns of this loop, but each names its profile, so an earlier one
    // cannot match.
    EXPECT_TRUE(Log.HasWarningWith("no profile named \"" + std::string(name) + "\" was made"));
  }
  // The one profile is the default one; none of the four refused names has left an entry in the
  // list.
  EXPECT_EQ(manager->GetAvailableStorageReferences().size(), 1u);
  // "Gone" is taken although it is stored, because its text is a readable table and can be kept
  // aside.
  EXPECT_NE(manager->CreateStorage("Gone", "Gone.dat"), nullptr);
  EXPECT_NE(manager->CreateStorage("Fresh"), nullptr);
  manager->Save();
  EXPECT_EQ(Prefs.GetString("notes"), "someone's text");
  EXPECT_EQ(Prefs.GetString("data~unreadable"), "kept");
  EXPECT_NO_THROW(SaveTableFormat::FromText(Prefs.GetString("data")));
}

// The profile list lost to a value of another type leaves the profiles' tables stored but unlisted;
// a profile later made under one of their names must not save an empty table over it.
TEST_F(Faults, AnUnlistedTableIsKeptAsideBeforeANewProfileOfItsNameSavesOverIt) {
  // A complete and correct reference to Anna. In the fourth case below it is stored bare, so the
  // list is refused for the missing array alone.
  SaveRecord reference = SaveGraph::MakeRecord(SaveClasses::SaveStorageReference);
  reference->Add("DisplayName", TypeInfo::OfString(), "Anna").Add("FileName", TypeInfo::OfString(), "Anna.dat");
  struct Case {
    const char* Name;
    Value List;
    const char* Found;  // the type the warning names; null: the list is sound, Anna was removed from it
  };
  // The first five cases put a value of the wrong type where the list belongs, and the warning
  // names the type found. The sixth is a proper but empty list: no warning is due at load, yet
  // Anna's table is just as unlisted.
  const Case cases[] = {
      {"a number", Value(4242), "a System.Int32"},
      {"a text", Value(std::string("Anna")), "a System.String"},
      {"the empty reference", Value(), "null"},
      {"one reference instead of an array", Value(reference), "a Game.Managers.SaveManager.SaveStorageReference"},
      {"an array of other records",
       Value(SaveGraph::MakeRecordArray(SaveClasses::RateManagerSettings, {RateSettings()})),
       "an array of Game.Managers.RateManager.RateManager+Settings"},
      {"a list without Anna", Value(SaveGraph::MakeRecordArray(SaveClasses::SaveStorageReference)), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Prefs = Storage::MemoryPlayerPrefs();
    Log.Lines->Clear();
    PlayerPrefsSaveStorage common;
    common.Set("reference_list", c.List);
    Prefs.SetString("data", Text(common));
    PlayerPrefsSaveStorage anna;
    anna.SetCoinCount(4242);
    const std::string annaText = Text(anna);
    Prefs.SetString("Anna", annaText);

    auto manager = Load();
    if (c.Found) {
      // The comma after the type ends the match, so a longer type name that merely begins the same
      // way does not pass.
      EXPECT_TRUE(Log.HasWarningWith("\"reference_list\" in the common storage holds " + std::string(c.Found) + ","))
          << (Log.Lines->Entries().empty() ? "no log line" : Log.Lines->Entries().back().Text);
    } else {
      EXPECT_FALSE(Log.HasWarnings());
    }
    // The old table is put aside here, when the profile is made, and not at the next save. The
    // warning is therefore expected before Save is called.
    ASSERT_NE(manager->CreateStorage("Anna", "Anna.dat"), nullptr);
    EXPECT_TRUE(Log.HasWarningWith("the preference \"Anna\" holds a table that no profile lists; it is kept as "
                                   "\"Anna~unlisted\""));
    // The argument is the value to use when no coins are stored. Getting 0 back and not 4242 shows
    // that the old table was not taken over.
    EXPECT_EQ(manager->GetByNameStorageReferences("Anna")->GetCoinCount(0), 0) << "the new profile starts empty";
    manager->Save();
    EXPECT_EQ(Prefs.GetString("Anna~unlisted"), annaText) << "the 4242 coins are still stored";
    EXPECT_NE(Prefs.GetString("Anna"), annaText);
  }
}

TEST_F(Faults, AListedProfileNamedAfterTheCommonStorageIsDropped) {
  // A profile called "data" would keep its table in the very preference that holds the profile
  // list, and each would overwrite the other. It is listed first and so marked active; once it is
  // dropped, Anna has to take that place, which gives level 2 below.
  Prefs.SetString("data", Common({"data", "Anna"}));
  Prefs.SetString("Anna", Level(2));
  auto manager = Load();
  EXPECT_TRUE(Log.HasWarningWith("the listed profile \"data\" is dropped"));
  ASSERT_EQ(manager->GetAvailableStorageReferences().size(), 1u);
  EXPECT_EQ(manager->GetActiveStorage()->GetCurrentLevel(), 2);
}

TEST_F(Faults, ARecordThatCannotBeWrittenKeepsThePreviousSaveOfThatProfile) {
  Prefs.SetString("data", Common({"Anna", "Boris"}));
  Prefs.SetString("Anna", Level(6));
  Prefs.SetString("Boris", Level(8));
  auto manager = Load();
  // The member is declared as a Boolean but holds a text. Setting the record succeeds, and the
  // mismatch comes to light when Save tries to write it.
  SaveRecord broken = SaveGraph::MakeRecord(SaveClasses::RateManagerSettings);
  broken->Add("IsRated", TypeInfo::OfPrimitive(PrimitiveType::Boolean), "not a bool");
  manager->GetActiveStorage()->SetRateManagerSettings(broken);
  // Boris is changed too, so that his new text proves the save went on after Anna's had failed.
  manager->GetByNameStorageReferences("Boris")->SetCurrentLevel(9);
  manager->Save();
  bool named = false;
  for (const auto& entry : Log.Lines->Entries())
    named |= entry.Level == Engine::LogLevel::Error && entry.Text.find("\"Anna\" was not written") != std::string::npos;
  EXPECT_TRUE(named);
  // The old text must be there whole. That requires the new table to be fully encoded before the
  // preference is replaced; writing in pieces would have lost level 6.
  EXPECT_EQ(Prefs.GetString("Anna"), Level(6));
  EXPECT_NE(Prefs.GetString("Boris"), Level(8));
  // The common table is written as well and stays readable, so both profiles are still found at
  // the next start.
  EXPECT_NO_THROW(SaveTableFormat::FromText(Prefs.GetString("data")));
}

}  // namespace
