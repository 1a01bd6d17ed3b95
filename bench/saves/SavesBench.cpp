// Writing and reading one profile table of realistic size (every key of the key table, 100 level
// records) through MS-NRBF and Base64, as the save manager does on every save and load; and the same
// table through Mono's BinaryFormatter, timed inside one Mono process (skipped without mono).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codec/Base64.h"
#include "platform/codec/NrbfReader.h"
#include "platform/codec/NrbfWriter.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"
#include "services/SaveManager/SaveTableFormat.h"

namespace {

namespace fs = std::filesystem;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Game::Managers::SaveManager::SaveClasses;
using Game::Managers::SaveManager::SaveGraph;
using Game::Managers::SaveManager::SaveRecord;
using Game::Managers::SaveManager::SaveTableFormat;
using Game::Managers::SaveManager::SaveValue;
using Game::Managers::SaveManager::PlayerPrefsManager::PlayerPrefsSaveStorage;

TypeInfo Int() { return TypeInfo::OfPrimitive(PrimitiveType::Int32); }
// For types that live in the game's own library; framework types such as lists and dictionaries go
// through OfSystemClass instead.
TypeInfo GameClass(const std::string& name) { return TypeInfo::OfClass(name, std::string(SaveClasses::Library)); }

SaveRecord IntList(const std::vector<int32_t>& items) { return SaveGraph::MakeIntList(items, static_cast<int32_t>(items.size())); }

// C# gives this name to the field behind an auto-property ProfileName, and BinaryFormatter stores
// fields rather than properties, so the spelling must match exactly. Callers add their own members
// after it.
SaveRecord WithName(std::string_view className, const std::string& profile) {
  SaveRecord record = SaveGraph::MakeRecord(className);
  record->Add("<ProfileName>k__BackingField", TypeInfo::OfString(), profile);
  return record;
}

// Builds the nested record from the inside out: level infos, a dictionary from level number to
// info, one profile entry holding that dictionary, a list of that one entry, and the settings
// record around the list.
SaveRecord LevelRecords(const std::string& profile, int levels) {
  const std::string owner = "Game.Managers.LevelCompletedManager.LevelCompletedManager";
  // The plus sign is how .NET writes a nested type's name.
  const std::string levelInfo = owner + "+LevelInfo";
  std::vector<SaveGraph::Pair> pairs;
  for (int level = 0; level < levels; ++level) {
    SaveRecord info = SaveGraph::MakeRecord(levelInfo);
    // Values vary by level but are fixed from run to run. Level 99 gets chapter 6, no map
    // activity, 1 star, score 4663 and time 84.75.
    info->Add("Chapter", Int(), level / 16)
        .Add("FxMapActivity", TypeInfo::OfPrimitive(PrimitiveType::Boolean), level % 2 == 0)
        .Add("IsStar", Int(), 1 + level % 3)
        .Add("Level", Int(), level)
        .Add("Score", Int(), 1000 + 37 * level)
        .Add("Time", TypeInfo::OfPrimitive(PrimitiveType::Single), 60.0f + static_cast<float>(level) * 0.25f);
    pairs.emplace_back(level, info);
  }
  // The key type is named as a core library type and the value type as a game type, because the
  // full name of a generic class includes the library of each argument.
  SaveRecord data = SaveGraph::MakeDictionary(SaveGraph::CorlibArgument("System.Int32"), SaveGraph::GameArgument(levelInfo),
                                              Int(), GameClass(levelInfo), std::move(pairs), levels);
  SaveRecord entry = WithName(owner + "+ProfileInfo", profile);
  // The member's declared type is taken from the object itself, so the two cannot drift apart if
  // the dictionary's arguments change.
  entry->Add("ProfileData", TypeInfo::OfSystemClass(data->ClassName()), data);
  SaveRecord list = SaveGraph::MakeRecordList(owner + "+ProfileInfo", {entry}, 1);
  SaveRecord settings = SaveGraph::MakeRecord(SaveClasses::LevelCompletedManagerSettings);
  settings->Add("CompletedLevel", TypeInfo::OfSystemClass(list->ClassName()), list);
  return settings;
}

// Builds the table afresh on each call from constants, with no clock or random source, so every
// benchmark here works on equal data. Changing a value or adding a key changes the size and the
// timings of all of them, the Mono one included.
PlayerPrefsSaveStorage ProfileTable() {
  using namespace Game::Managers;
  const std::string profile = "Player";
  PlayerPrefsSaveStorage s;
  s.SetCurrentLevel(57);
  s.SetCurrentChapter(3);
  s.SetCurrentComics(3);
  s.SetRandomLevel(41);
  s.SetTypeLevel(LevelSettingsManager::ELevelType::Previous);
  s.SetGameDifficulty(GameManager::EGameDifficulty::Hard);
  // Twenty levels, 0 to 95 in steps of 5, each get one failure.
  for (int level = 0; level < 100; level += 5) s.IncreaseFailLevelCount(level);
  s.SetMusicVolume(70.0f);
  s.SetSoundVolume(65.0f);
  s.SetMusicEnabled(true);
  s.SetSoundEnabled(false);
  s.SetLocalizationAssetId("en");
  // A constant rather than the current time, to keep the table the same in every run; the .25 is
  // exact in a double.
  s.SetLastPlayingTime(1735171200.25);
  s.SetLastLifeCount(3);
  s.SetStateLifeManager(1);
  s.SetLastGameState(GameManager::GameState::Gameplay);

  const std::string boosterType = "Game.Managers.BoosterManager.BoosterType";
  std::vector<SaveValue> boosters;
  for (int type = 0; type < 3; ++type) {
    SaveRecord booster = SaveGraph::MakeRecord(SaveClasses::BoosterPlayerSettings);
    // The enum is stored as an object of its own type, so the member must be declared with the
    // same class name as the value. The three boosters hold counts 1, 2 and 3.
    booster->Add("Type", GameClass(boosterType), SaveGraph::MakeEnum(boosterType, type, true))
        .Add("CountBooster", Int(), type + 1);
    boosters.emplace_back(booster);
  }
  s.SetBoostersSettings(SaveGraph::MakeRecordArray(SaveClasses::BoosterPlayerSettings, boosters));
  s.SetCoinCount(1250);
  const std::string bonusType = "Game.Managers.BonusManager.BonusType";
  const std::string bonusState = "Game.Managers.BonusManager.BonusState";
  std::vector<SaveValue> bonuses;
  for (int type = 0; type < 2; ++type) {
    SaveRecord bonus = SaveGraph::MakeRecord(SaveClasses::BonusPlayerSettings);
    bonus->Add("CountBonus", Int(), 2)
        .Add("Type", GameClass(bonusType), SaveGraph::MakeEnum(bonusType, type, true))
        .Add("State", GameClass(bonusState), SaveGraph::MakeEnum(bonusState, 0, true));
    bonuses.emplace_back(bonus);
  }
  s.SetBonusesSettings(SaveGraph::MakeRecordArray(SaveClasses::BonusPlayerSettings, bonuses));
  // A record that mixes a nested list with a plain string member.
  SaveRecord packs = SaveGraph::MakeRecord(SaveClasses::LevelPacksCollectorSettings);
  SaveRecord loaded = IntList({1, 2, 3});
  packs->Add("LoadedPacks", TypeInfo::OfSystemClass(loaded->ClassName()), loaded).Add("Version", TypeInfo::OfString(), "1.4.0");
  s.SetPackCollectorSettings(packs);
  s.SetFirstEvent();
  s.SetStarCount(171);

  s.SetLevelCompletedSettings(LevelRecords(profile, 100));
  SaveRecord pieces = IntList({0, 1, 2, 3, 5, 8, 13, 21, 34, 55});
  SaveRecord puzzle = WithName(SaveClasses::PuzzleManagerSettings, profile);
  puzzle->Add("Pieces", TypeInfo::OfSystemClass(pieces->ClassName()), pieces);
  s.SetPuzzleSettings(puzzle);
  std::vector<SaveGraph::Pair> progress;
  // Maps id to three times the id, from 0 to 0 up to 19 to 57. Here both key and value are plain
  // integers, unlike the level dictionary, whose values are records.
  for (int id = 0; id < 20; ++id) progress.emplace_back(id, id * 3);
  SaveRecord counts = SaveGraph::MakeDictionary(SaveGraph::CorlibArgument("System.Int32"),
                                                SaveGraph::CorlibArgument("System.Int32"), Int(), Int(), progress, 20);
  SaveRecord achievements = WithName(SaveClasses::AchievementManagerSettings, profile);
  achievements->Add("Progress", TypeInfo::OfSystemClass(counts->ClassName()), counts);
  s.SetAchievementsSettings(achievements);
  SaveRecord items = IntList({4, 9, 16});
  SaveRecord cabinet = WithName(SaveClasses::CabinetManagerSettings, profile);
  cabinet->Add("Items", TypeInfo::OfSystemClass(items->ClassName()), items);
  s.SetCabinetSettings(cabinet);

  s.SetStarAppearCount(12);
  s.SetFirstStarEvent();
  s.SetCollectStarEvent(true);
  for (int level : {4, 9, 14, 19, 24, 29, 34, 39, 44, 49}) s.SetLevelOpenChest(level);
  for (int level : {6, 12, 20}) s.SetIsBoosterAlreadyUnlocked(level);
  for (const char* id : {"move", "gather", "build", "bonus", "spell"}) s.SetIsTutorialAlreadyVisible(id);
  s.SetFullscreen(true);
  s.SetGamepad(false);
  s.SetCustomCursor(false);
  // The key itself contains the chapter number, giving comics_1 to comics_3, so these go in
  // through the general Set.
  for (int chapter = 1; chapter <= 3; ++chapter) s.Set("comics_" + std::to_string(chapter), true);
  return s;
}

// The table is built once outside the loop, so only the conversion to text is timed.
void OursWrite(benchmark::State& state) {
  PlayerPrefsSaveStorage table = ProfileTable();
  size_t chars = 0;
  for (auto _ : state) {
    std::string text = SaveTableFormat::ToText(table);
    // Kept outside the loop because the text itself is destroyed at the end of each pass; every
    // pass gives the same table, so the last size stands for all.
    chars = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["stored_chars"] = static_cast<double>(chars);
}
BENCHMARK(OursWrite)->Unit(benchmark::kMicrosecond);

void OursRead(benchmark::State& state) {
  const std::string text = SaveTableFormat::ToText(ProfileTable());
  for (auto _ : state) {
    // Parsing alone is not the whole load: the pass also builds a storage from the result, taking
    // over its data by move and carrying its version along.
    SaveTableFormat::ReadTable read = SaveTableFormat::FromText(text);
    PlayerPrefsSaveStorage storage(std::move(read.Data), read.Version);
    benchmark::DoNotOptimize(storage);
  }
}
BENCHMARK(OursRead)->Unit(benchmark::kMicrosecond);

// Writes and reads in one pass, the figure to set beside Mono's round trip.
void OursRoundTrip(benchmark::State& state) {
  PlayerPrefsSaveStorage table = ProfileTable();
  for (auto _ : state) {
    SaveTableFormat::ReadTable read = SaveTableFormat::FromText(SaveTableFormat::ToText(table));
    PlayerPrefsSaveStorage back(std::move(read.Data), read.Version);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(OursRoundTrip)->Unit(benchmark::kMicrosecond);

// The stages of a round trip, to see where the time goes.
void StageNrbfWrite(benchmark::State& state) {
  // The graph is made before the loop, so turning the table into a graph is not part of this
  // stage. Neither is it, nor the rebuilding of the storage, part of the other two stages, so the
  // three do not add up to a full round trip.
  Codec::Nrbf::ObjectPtr graph = SaveTableFormat::ToGraph(ProfileTable());
  for (auto _ : state) benchmark::DoNotOptimize(Codec::Nrbf::WritePadded(graph));
  // Counts the bytes from Write, not from the timed WritePadded.
  state.counters["stream_bytes"] = static_cast<double>(Codec::Nrbf::Write(graph).size());
}
BENCHMARK(StageNrbfWrite)->Unit(benchmark::kMicrosecond);

void StageNrbfRead(benchmark::State& state) {
  const std::vector<uint8_t> buffer = SaveTableFormat::ToBuffer(ProfileTable());
  for (auto _ : state) benchmark::DoNotOptimize(Codec::Nrbf::Read(buffer));
}
BENCHMARK(StageNrbfRead)->Unit(benchmark::kMicrosecond);

void StageBase64(benchmark::State& state) {
  // Works on the same bytes that the read stage parses; encoding and decoding are timed together
  // as one figure.
  const std::vector<uint8_t> buffer = SaveTableFormat::ToBuffer(ProfileTable());
  for (auto _ : state) benchmark::DoNotOptimize(Codec::Base64::Decode(Codec::Base64::Encode(buffer)));
}
BENCHMARK(StageBase64)->Unit(benchmark::kMicrosecond);

// Runs the command through the shell and returns what it prints to standard output; error output
// is included only if the command redirects it. The status is the exit code, or -1 if the command
// could not be started or did not exit normally.
std::string Run(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return output;
  }
  char buffer[4096];
  // Reads to the end before closing, since a child with much to print would otherwise block on a
  // full pipe or lose its reader.
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  int raw = pclose(pipe);
  // A process ended by a signal has no exit code, so it is reported as -1 and counts as a failure.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

// Reads the number after "name=" and stops at the first character that is not part of it, so
// "write_ns=1500" followed by a new line gives 1500. A missing name gives -1, which no measured
// time can be.
double Field(const std::string& output, const std::string& name) {
  size_t at = output.find(name + "=");
  return at == std::string::npos ? -1 : std::stod(output.substr(at + name.size() + 1));
}

// Mono measures its own round trips (after a warm-up), so its start-up is not counted.
void MonoBinaryFormatterRoundTrip(benchmark::State& state) {
  int status = 0;
  // The shell's own lookup fails if either tool is absent, so the benchmark is skipped rather than
  // failing later in the compile step.
  Run("command -v mono >/dev/null && command -v mcs >/dev/null", status);
  if (status != 0) {
    state.SkipWithError("mono and mcs are not installed");
    return;
  }
  // The process id keeps two runs at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("saves-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // GAME_SOURCE_DIR must be a string literal, as it is joined to its neighbours at compile time.
  // mcs names the assembly after the output file, and BinaryFormatter looks up classes by assembly
  // name, so renaming GameData.exe can make the table unreadable. The redirect brings the
  // compiler's messages into the skip text.
  std::string compiled = Run("mcs -nologo -out:" + (dir / "GameData.exe").string() + " " GAME_SOURCE_DIR
                             "/bench/saves/MonoSavesBench.cs 2>&1",
                             status);
  if (status != 0) {
    state.SkipWithError(("mcs failed: " + compiled).c_str());
    return;
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Mono opens it.
  std::ofstream(dir / "table.b64") << SaveTableFormat::ToText(ProfileTable());
  const int iterations = 2000;
  for (auto _ : state) {
    std::string output = Run("mono " + (dir / "GameData.exe").string() + " " + (dir / "table.b64").string() + " " +
                                 std::to_string(iterations) + " 2>&1",
                             status);
    // Checked together with the exit status, so a process that ends normally but prints no result
    // is also treated as a failure.
    double roundTrip = Field(output, "roundtrip_ns");
    if (status != 0 || roundTrip < 0) {
      state.SkipWithError(("Mono refused the table: " + output).c_str());
      // Leaves the loop rather than the function, so the folder is still removed below.
      break;
    }
    // The library expects seconds: 250000 ns becomes 0.00025 s and is shown as 250 microseconds.
    state.SetIterationTime(roundTrip * 1e-9);
    state.counters["write_us"] = Field(output, "write_ns") / 1000;
    state.counters["read_us"] = Field(output, "read_ns") / 1000;
    state.counters["stored_chars"] = Field(output, "stored_chars");
  }
  fs::remove_all(dir);
}
// Manual time replaces the wall clock, which would include starting the Mono process. One
// iteration is enough because that process is told to repeat the round trip itself; without the
// limit the library would launch it again and again to fill its minimum time.
BENCHMARK(MonoBinaryFormatterRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
