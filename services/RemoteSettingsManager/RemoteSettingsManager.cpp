/*
 * Keeps level times and chest contents that a server can change, beginning with the copies on the
 * device. Initialize applies small copies at once and starts Load, the routine that reads the
 * large ones and then downloads the level patch and the chest patch, in that order. Text goes
 * through static readers that report a refusal in an error string, so they can run on a job's
 * thread, while logging and changes to the members stay outside the jobs. The getters answer from
 * whatever has been applied so far, else with the caller's default or an empty list.
 */
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "kernel/Async/AsyncManager.h"
#include "platform/core/Log.h"
#include "platform/net/IHttp.h"
#include "platform/storage/Files.h"

namespace Game::Managers::RemoteSettingsManager {

using ChestManager::ChestSet;
using ChestManager::ChestSetItem;
using ChestManager::ChestSetItemType;

namespace {

constexpr const char* BrokenParameter = "Error in json file: one of the parameters is broken";

// A JSON number cut toward zero; throws when it does not fit an int.
int32_t Truncate(const nlohmann::json& number) {
  const double value = number.get<double>();
  // The range is checked before the cast, because casting a double that does not fit is undefined
  // behaviour. Within the range 59.9 becomes 59 and -0.5 becomes 0.
  if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0)
    throw std::runtime_error("Error in json file: a number is out of range");
  return static_cast<int32_t>(std::trunc(value));
}

// Ignores case, so "Coin" and "COIN" are the same item. The lambda takes an unsigned char because
// tolower is undefined for negative char values.
std::optional<ChestSetItemType> ParseItemType(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "coin") return ChestSetItemType::Coin;
  if (name == "hammer") return ChestSetItemType::Hammer;
  if (name == "speedbooster") return ChestSetItemType::SpeedBooster;
  if (name == "resourcebooster") return ChestSetItemType::ResourceBooster;
  if (name == "liferestore") return ChestSetItemType::LifeRestore;
  return std::nullopt;
}

// Counterpart of ParseItemType: a name written here that it does not know would make the next run
// refuse the whole chest copy.
const char* ItemTypeName(ChestSetItemType type) {
  switch (type) {
    case ChestSetItemType::Coin: return "Coin";
    case ChestSetItemType::Hammer: return "Hammer";
    case ChestSetItemType::SpeedBooster: return "SpeedBooster";
    case ChestSetItemType::ResourceBooster: return "ResourceBooster";
    case ChestSetItemType::LifeRestore: return "LifeRestore";
  }
  return "Coin";
}

}  // namespace

// Only stores its arguments; files and network are first touched in Initialize. The objects passed
// by reference must outlive the manager.
RemoteSettingsManager::RemoteSettingsManager(std::string url, std::string version, Net::IHttp& http,
                                             AsyncManager::AsyncManager& asyncManager,
                                             std::function<bool()> isNetworkAvailable, Storage::Files& files,
                                             Engine::ILog& log)
    : _url(std::move(url)),
      _version(std::move(version)),
      _http(http),
      _asyncManager(asyncManager),
      _isNetworkAvailable(std::move(isNetworkAvailable)),
      _files(files),
      _log(log) {}

// The list is returned only after every level has passed, so one bad entry refuses the whole
// patch. An empty result alone is no sign of failure, since {"levels": {}} is valid. Callers tell
// the two apart by `error`, which is written only on failure and so must come in empty.
std::vector<RemoteSettingsManager::RemoteLevelSettings> RemoteSettingsManager::ReadLevelPatch(std::string_view text,
                                                                                              std::string& error) {
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    const nlohmann::json& levels = json.at("levels");
    if (!levels.is_object()) throw std::runtime_error(BrokenParameter);
    std::vector<RemoteLevelSettings> result;
    result.reserve(levels.size());
    // "1" and "01" name one level; a set keeps the check linear in the size of the patch.
    std::unordered_set<int32_t> named;
    named.reserve(levels.size());
    for (auto it = levels.begin(); it != levels.end(); ++it) {
      const std::string& name = it.key();
      int32_t level = 0;
      auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
      // The whole key must be a number that fits an int: "12" passes, while "12a" stops early and
      // "99999999999" overflows. "-3" gets through here and is refused by the range check below.
      if (name.empty() || ec != std::errc() || end != name.data() + name.size()) throw std::runtime_error(BrokenParameter);
      const nlohmann::json& entry = it.value();
      if (!entry.is_object() || !entry.contains(TimeKey) || !entry.contains(GoldKey) || !entry[TimeKey].is_number() ||
          !entry[GoldKey].is_number())
        throw std::runtime_error(BrokenParameter);
      // Times are cut before they are compared, so a full time of 60.9 and a gold time of 60.2
      // both become 60 and the level is refused.
      RemoteLevelSettings settings{level, Truncate(entry[TimeKey]), Truncate(entry[GoldKey])};
      // A gold time must be reachable before the full time runs out.
      if (level < 0 || settings.FullTime <= 0 || settings.FullTime > MaxLevelTime || settings.GoldTime <= 0 ||
          settings.GoldTime >= settings.FullTime)
        throw std::runtime_error("Error in json file: level " + name + " has out-of-range times");
      if (!named.insert(level).second)
        throw std::runtime_error("Error in json file: level " + std::to_string(level) + " is named twice");
      result.push_back(settings);
    }
    return result;
  } catch (const std::exception& e) {
    // The JSON library's own exceptions derive from std::exception, so malformed text or a missing
    // "levels" ends here just like the checks above.
    error = e.what();
    return {};
  }
}

std::vector<RemoteSettingsManager::RemoteLevelSettings> RemoteSettingsManager::ParseLevelPatch(
    std::string_view text) const {
  std::string error;
  auto levels = ReadLevelPatch(text, error);
  if (!error.empty()) _log.Error(error);
  return levels;
}

// Both keys are optional: a document without "star" or "level" leaves that list empty and is still
// accepted. Any bad item refuses the whole patch, and the sets read until then are dropped.
std::optional<RemoteSettingsManager::RemoteChestSettings> RemoteSettingsManager::ReadChestPatch(std::string_view text,
                                                                                               std::string& error) {
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    RemoteChestSettings result;
    auto readSets = [](const nlohmann::json& sets, std::vector<ChestSet>& into) {
      for (const nlohmann::json& set : sets) {
        ChestSet chestSet;
        for (const nlohmann::json& item : set) {
          std::optional<ChestSetItemType> type = ParseItemType(item.at("item").get<std::string>());
          if (!type) throw std::runtime_error("Error in json file: unknown chest item " + item.at("item").dump());
          ChestSetItem chestItem;
          chestItem.ItemType = *type;
          // A missing count or weight is taken as 0, whereas a missing "item" throws. One that is
          // present but not a number throws inside Truncate.
          chestItem.Count = item.contains("count") ? Truncate(item["count"]) : 0;
          chestItem.Weight = item.contains("weight") ? Truncate(item["weight"]) : 0;
          if (chestItem.Count < 0 || chestItem.Count > MaxChestCount || chestItem.Weight < 0)
            throw std::runtime_error("Error in json file: a chest item has an out-of-range count or weight");
          chestSet.ChestItems.push_back(chestItem);
        }
        into.push_back(std::move(chestSet));
      }
    };
    if (json.contains("star")) readSets(json.at("star"), result.StarSets);
    if (json.contains("level")) readSets(json.at("level"), result.LevelSets);
    return result;
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<RemoteSettingsManager::RemoteChestSettings> RemoteSettingsManager::ParseChestPatch(
    std::string_view text) const {
  std::string error;
  auto chests = ReadChestPatch(text, error);
  if (!error.empty()) _log.Error(error);
  return chests;
}

// Level numbers and times are plain integers, so the text can be joined by hand without escaping.
// Level 3 with times 60 and 40 becomes "3": {"level_time": 60, "level_gold_time": 40}, line breaks
// aside. An empty list still gives a document that ReadLevelPatch accepts.
std::string RemoteSettingsManager::WriteLevelPatch(const std::vector<RemoteLevelSettings>& levels) {
  std::string map = "{\n";
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) map += ",\n";
    const RemoteLevelSettings& s = levels[i];
    map.append("\"").append(std::to_string(s.Level)).append("\": {");
    map.append("\n\"").append(TimeKey).append("\": ").append(std::to_string(s.FullTime));
    map.append(",\n\"").append(GoldKey).append("\": ").append(std::to_string(s.GoldTime)).append("\n");
    map.append("}");
  }
  map += "\n}";
  return "{\n\"levels\": " + map + "\n}";
}

// Writes the layout ReadChestPatch expects: each key holds an array of sets, and each set is an
// array of items. The two must change together, or copies already on devices stop loading.
std::string RemoteSettingsManager::WriteChestPatch(const RemoteChestSettings& chests) {
  auto sets = [](const std::vector<ChestSet>& from) {
    nlohmann::json array = nlohmann::json::array();
    for (const ChestSet& set : from) {
      nlohmann::json items = nlohmann::json::array();
      // Each inner pair starts with a string, which makes the library build an object from the
      // braces instead of an array.
      for (const ChestSetItem& item : set.ChestItems)
        items.push_back({{"item", ItemTypeName(item.ItemType)}, {"count", item.Count}, {"weight", item.Weight}});
      array.push_back(std::move(items));
    }
    return array;
  };
  nlohmann::json json = nlohmann::json::object();
  json["star"] = sets(chests.StarSets);
  json["level"] = sets(chests.LevelSets);
  return json.dump();
}

// Works only on its arguments, so it can run on a job's thread while the getters use the members.
// With levels 1 and 2 held and a patch naming 2 and 5, level 2 is overwritten at place 1 and level
// 5 is appended at place 2. Held levels the patch does not name are kept.
RemoteSettingsManager::MergedLevels RemoteSettingsManager::MergeLevelPatch(std::vector<RemoteLevelSettings> levels,
                                                                            std::string_view text,
                                                                            Storage::Files* saveTo) {
  MergedLevels merged;
  // A broken patch comes back empty with merged.Error set, so the code below still builds the
  // index and leaves the levels unchanged.
  const std::vector<RemoteLevelSettings> patch = ReadLevelPatch(text, merged.Error);
  merged.Levels = std::move(levels);
  merged.Index.reserve(merged.Levels.size() + patch.size());
  for (size_t i = 0; i < merged.Levels.size(); ++i) merged.Index.emplace(merged.Levels[i].Level, i);
  for (const RemoteLevelSettings& s : patch) {
    // The size before the push is the place a new level will take; for a level already held,
    // try_emplace keeps the old place.
    auto [found, added] = merged.Index.try_emplace(s.Level, merged.Levels.size());
    if (added) merged.Levels.push_back(s);
    else merged.Levels[found->second] = s;
  }
  // A refused patch still rewrites the device copy, with what is held.
  if (saveTo) {
    // A failed write is only noted, since the merged levels can be used this run without a device
    // copy. Catching here also keeps the exception from costing the caller the merge.
    try {
      if (!saveTo->WriteText(LevelPatchFileName, WriteLevelPatch(merged.Levels)))
        merged.SaveError = "cannot write " + std::string(LevelPatchFileName);
    } catch (const std::exception& e) {
      merged.SaveError = e.what();
    }
  }
  return merged;
}

// Either size is enough by itself, because even a patch of one level makes the merge index and
// write all the held ones. 200 held levels count as 10000 bytes.
bool RemoteSettingsManager::IsLargeLevelMerge(std::string_view text) const {
  // The device copy takes some 50 bytes a level: merging into many levels costs as much.
  return text.size() >= Helpers::LargeTextBytes || _remoteLevelSettings.size() * 50 >= Helpers::LargeTextBytes;
}

// List and index are replaced together, since the index holds positions in exactly this list. The
// merge must have started from the current list, or changes applied in between would be lost; Load
// ensures this by awaiting each job before it goes on.
void RemoteSettingsManager::Apply(MergedLevels merged) {
  if (!merged.Error.empty()) _log.Error(merged.Error);
  _remoteLevelSettings = std::move(merged.Levels);
  _levelIndex = std::move(merged.Index);
  if (!merged.SaveError.empty()) _log.Error("Error save remote patch level: " + merged.SaveError);
}

void RemoteSettingsManager::Initialize() {
  // The level times of a small device copy apply from the start, before anyone asks for them.
  if (auto text = _files.Exists(LevelPatchFileName) ? _files.ReadText(LevelPatchFileName) : std::nullopt) {
    // A text set aside here is merged by Load, and until then the getters know nothing of it. The
    // small merge gets no file to save to, as the text has just come from there.
    if (IsLargeLevelMerge(*text)) _deviceLevelPatch = std::move(*text);
    else Apply(MergeLevelPatch(_remoteLevelSettings, *text, nullptr));
    _log.Info("Loaded level patch from previously downloaded file stored on device.");
  } else {
    _log.Info("Level patch on device not found.");
  }
  if (auto text = _files.Exists(ChestPatchFileName) ? _files.ReadText(ChestPatchFileName) : std::nullopt) {
    if (text->size() >= Helpers::LargeTextBytes) _deviceChestPatch = std::move(*text);
    else _remoteChestSettings = ParseChestPatch(*text);
    _log.Info("Loaded chest patch from previously downloaded file stored on device.");
  } else {
    _log.Info("Chest patch on device not found.");
  }
  // Started last, so that Load finds the texts set aside above, which it checks before making any
  // request.
  _routine = _asyncManager.StartRoutine(Load());
}

void RemoteSettingsManager::Dispose() {
  // Stopping the routine waits for a patch being read on its thread.
  _asyncManager.StopRoutine(_routine);
  _routine = {};
}

// The device copies are dealt with first, then each patch gets a loop of tries. That loop is left
// only by an error status or a complete answer; a transport failure goes round again.
Engine::Routine RemoteSettingsManager::Load() {
  // Large texts are read on a thread of their own while the frames go on; the routine looks for
  // the result once a frame and takes it whole. The device copies come first, so that the
  // server's patch is merged over them.
  if (_deviceLevelPatch) {
    // The job works on its own copy of the levels, so the getters can go on reading the member.
    // The exchange moves the text into the job and leaves the member empty.
    Helpers::BackgroundJob<MergedLevels> job(
        [levels = _remoteLevelSettings, text = std::exchange(_deviceLevelPatch, std::nullopt)]() mutable {
          return MergeLevelPatch(std::move(levels), *text, nullptr);
        });
    co_await Engine::Until{[&job] { return job.IsDone(); }};
    Apply(std::move(*job.TryTake()));
  }
  if (_deviceChestPatch) {
    Helpers::BackgroundJob<ReadChests> job([text = std::exchange(_deviceChestPatch, std::nullopt)] {
      ReadChests read;
      read.Chests = ReadChestPatch(*text, read.Error);
      return read;
    });
    co_await Engine::Until{[&job] { return job.IsDone(); }};
    ReadChests read = std::move(*job.TryTake());
    if (!read.Error.empty()) _log.Error(read.Error);
    // Chest settings are replaced as a whole, unlike levels, which are merged one by one.
    _remoteChestSettings = std::move(read.Chests);
  }
  // Step 0 is the level patch and step 1 the chest patch. They run one after the other and share
  // _retryDelay.
  for (int step = 0; step < 2; ++step) {
    const bool chest = step == 1;
    if (chest) _log.Info("Load chest patch from server.");
    // No separator is put between _url and _version, so _url must bring its own: "a/" and "1.2"
    // give "a/1.2/patch_level.json".
    const std::string address = _url + _version + "/" + (chest ? ChestPatchFileName : LevelPatchFileName);
    while (true) {
      // Checked before every try, and waited for without limit. Time spent offline is not reported
      // to _retryDelay as a failure.
      co_await Engine::Until{[this] { return _isNetworkAvailable(); }};
      std::shared_ptr<Net::HttpRequest> request = _http.Get(address);
      // The raw pointer is enough for the condition, because the shared_ptr beside it stays in the
      // routine's frame during the wait.
      co_await Engine::Until{[r = request.get()] { return r->IsDone(); }};
      if (request->Status() >= 400 && request->Status() <= 599) {
        _retryDelay.Succeed();
        _log.Info(chest ? "Chest patch not found." : "Level patch not found on server.");
        _log.Info(chest ? "Chest patch not found, remove it locally." : "Level patch not found, remove it locally.");
        // Only the file goes. Settings already applied from it stay in force for this run, and the
        // next start begins without them.
        _files.Delete(chest ? ChestPatchFileName : LevelPatchFileName);
        break;
      }
      // A connection that drops without an answer leaves the network "reachable": wait before the
      // next try, or the server is asked again every frame.
      if (request->HasTransportError()) {
        // Every failure brings a wait, but only the first is logged, so a long outage does not
        // fill the log.
        const float delay = _retryDelay.Fail();
        if (_retryDelay.IsFirstFailure())
          _log.Warning(std::string(chest ? "Chest" : "Level") + " patch request failed: " + request->TransportError() +
                       "; retrying");
        co_await Engine::Seconds{delay};
        continue;
      }
      _retryDelay.Succeed();
      if (!chest) {
        _log.Info("Level patch loaded and saved locally.");
        if (IsLargeLevelMerge(request->Body())) {
          // The answer's body stays as it is once done, and the request outlives the job; the
          // device copy is written (and flushed) on the job's thread too.
          Helpers::BackgroundJob<MergedLevels> job(
              [levels = _remoteLevelSettings, text = std::string_view(request->Body()), files = &_files]() mutable {
                return MergeLevelPatch(std::move(levels), text, files);
              });
          co_await Engine::Until{[&job] { return job.IsDone(); }};
          Apply(std::move(*job.TryTake()));
        } else {
          // Small enough to merge and write within this frame. The list is passed as a copy, so
          // the member stays whole until Apply replaces it.
          Apply(MergeLevelPatch(_remoteLevelSettings, request->Body(), &_files));
        }
      } else {
        ReadChests read;
        // Only the size of the text counts here, because held chest sets are replaced and add no
        // merging work.
        if (request->Body().size() >= Helpers::LargeTextBytes) {
          Helpers::BackgroundJob<ReadChests> job([text = std::string_view(request->Body())] {
            ReadChests off;
            off.Chests = ReadChestPatch(text, off.Error);
            return off;
          });
          co_await Engine::Until{[&job] { return job.IsDone(); }};
          read = std::move(*job.TryTake());
        } else {
          read.Chests = ReadChestPatch(request->Body(), read.Error);
        }
        if (!read.Error.empty()) _log.Error(read.Error);
        _remoteChestSettings = std::move(read.Chests);
        if (_remoteChestSettings) {
          _log.Info("Chest patch loaded and saved locally.");
          // The copy is rebuilt from the parsed sets and not from the raw answer, so it holds just
          // what was accepted: unknown fields are gone and a missing count is written as 0.
          _files.WriteText(ChestPatchFileName, WriteChestPatch(*_remoteChestSettings));
        }
      }
      break;
    }
  }
  // Reached once both patches have had an answer, be it an error status or a refused text. While
  // the network is away or requests keep failing, it stays false.
  _finished = true;
}

// The pointer leads into the list and is good only until the next Apply, so callers read from it
// at once and do not keep it.
const RemoteSettingsManager::RemoteLevelSettings* RemoteSettingsManager::Find(int32_t level) const {
  auto found = _levelIndex.find(level);
  return found == _levelIndex.end() ? nullptr : &_remoteLevelSettings[found->second];
}

// A time found here is between 1 and MaxLevelTime, because ReadLevelPatch refuses anything else;
// `defaultValue` is passed back unchecked.
int32_t RemoteSettingsManager::GetLevelFullTime(int32_t level, int32_t defaultValue) const {
  const RemoteLevelSettings* s = Find(level);
  if (!s) return defaultValue;
  _log.Info("Get full time from remote settings.");
  return s->FullTime;
}

// Comes from the same entry as the full time, so a level has both times from the patches or
// neither, and the gold time is the smaller one.
int32_t RemoteSettingsManager::GetLevelGoldTime(int32_t level, int32_t defaultValue) const {
  const RemoteLevelSettings* s = Find(level);
  if (!s) return defaultValue;
  _log.Info("Get gold time from remote settings.");
  return s->GoldTime;
}

// False both when no chest settings are held and when they hold no level sets, so one call covers
// both cases.
bool RemoteSettingsManager::IsLevelChestSetsAviable() const {
  return _remoteChestSettings && !_remoteChestSettings->LevelSets.empty();
}
bool RemoteSettingsManager::IsStarChestSetsAviable() const {
  return _remoteChestSettings && !_remoteChestSettings->StarSets.empty();
}

// With no settings held, the reference is to the empty member list, so it never points at a
// temporary. Otherwise it leads into settings that Load may replace or clear, so it should not be
// kept across frames.
const std::vector<ChestSet>& RemoteSettingsManager::GetLevelChestSets() const {
  return _remoteChestSettings ? _remoteChestSettings->LevelSets : _noSets;
}
const std::vector<ChestSet>& RemoteSettingsManager::GetStarChestSets() const {
  return _remoteChestSettings ? _remoteChestSettings->StarSets : _noSets;
}

int32_t RemoteSettingsManager::GetCurrencyValue(int32_t, int32_t, int32_t defaultValue) const { return defaultValue; }

}  // namespace Game::Managers::RemoteSettingsManager
