/*
 * Builds one lookup table per language and answers text requests from the table that is current.
 * The constructor copies the authored key and text lists into the tables and makes the first one
 * current, so lookups work before Initialize runs. Initialize then chooses a language through
 * SelectAsset, which swaps the current table and fires the change signal. Lookups go through Find,
 * and the overloads with arguments pass the found text on to Format.
 */
#include "frame/Localization/LocalizationSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "frame/Configuration/ConfigurationManager.h"
#include "frame/Localization/IDeviceLanguage.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Localization {

LocalizationSystem::LocalizationSystem(const std::vector<LocalizationAsset>& assets, std::string defaultId,
                                       Managers::SaveManager::ISaveManager& saveManager,
                                       Configuration::ConfigurationManager* configuration, DI::SignalBus& signalBus,
                                       const IDeviceLanguage& deviceLanguage, Engine::ILog& log)
    : _defaultId(std::move(defaultId)),
      _saveManager(saveManager),
      _configurationManager(configuration),
      _signalBus(signalBus),
      _deviceLanguage(deviceLanguage),
      _log(log) {
  // The views point into the caller's assets, which outlive this local map. It exists to name both
  // positions when an id repeats: "en" as tables 1 and 3 is reported with those numbers, and table
  // 3 is skipped.
  std::unordered_map<std::string_view, size_t> firstTable;  // id → its table's position, from 1
  for (size_t a = 0; a < assets.size(); ++a) {
    const LocalizationAsset& asset = assets[a];
    auto [seen, isNew] = firstTable.emplace(asset.Id, a + 1);
    if (!isNew) {
      _log.ErrorF("Localization tables: the id \"{0}\" is given twice (tables {1} and {2}); the later table is ignored",
                  asset.Id, seen->second, a + 1);
      continue;
    }
    if (asset.Keys.size() != asset.Values.size())
      _log.WarningF("Localization table \"{0}\" has {1} keys and {2} texts; the pairs end with the shorter list",
                    asset.Id, asset.Keys.size(), asset.Values.size());
    Table table;
    // With 5 keys and 4 texts only 4 pairs are stored, and the fifth key then counts as missing.
    const size_t pairs = std::min(asset.Keys.size(), asset.Values.size());
    table.reserve(pairs);
    std::unordered_map<std::string_view, size_t> firstEntry;  // key → its entry's position, from 1
    for (size_t i = 0; i < pairs; ++i) {
      auto [seenKey, isNewKey] = firstEntry.emplace(asset.Keys[i], i + 1);
      if (!isNewKey) {
        _log.ErrorF("Localization table \"{0}\": the key \"{1}\" is given twice (entries {2} and {3}); the first text is kept",
                    asset.Id, asset.Keys[i], seenKey->second, i + 1);
        continue;
      }
      table.emplace(asset.Keys[i], asset.Values[i]);
    }
    _parsedAssets.emplace(asset.Id, std::move(table));
  }
  // The first table can't have been skipped as a duplicate, so this find succeeds. _current points
  // into _parsedAssets, which must not lose entries afterwards. Without assets _current stays
  // null.
  if (!assets.empty()) {
    _currentId = assets.front().Id;
    _current = &_parsedAssets.find(_currentId)->second;
    if (!HasTable(_defaultId))
      _log.WarningF("The default language \"{0}\" has no table; \"{1}\" stays until a language with a table is "
                    "selected",
                    _defaultId, _currentId);
  }
}

bool LocalizationSystem::HasTable(std::string_view id) const { return _parsedAssets.find(id) != _parsedAssets.end(); }

// Null means the key is missing; a key with an empty text is found and gives a pointer to that
// empty string.
const std::string* LocalizationSystem::Find(std::string_view key) const {
  if (!_current) return nullptr;
  auto it = _current->find(key);
  return it == _current->end() ? nullptr : &it->second;
}

bool LocalizationSystem::IsLocalized(std::string_view key) const { return Find(key) != nullptr; }

std::string LocalizationSystem::_(std::string_view key) const {
  if (const std::string* text = Find(key)) return *text;
  _log.Error("Key " + std::string(key) + " no found in localization");
  return std::string(key);
}

// Works on one index at a time over the whole result so far, so an argument that itself holds a
// later placeholder is filled too: "{0}/{1}" with "{1}" and "5" becomes "{1}/{1}", then "5/5".
// Placeholders without an argument stay in the text.
std::string LocalizationSystem::Format(std::string text, std::span<const std::string_view> args) const {
  // Room for the braces and the 20 digits of the largest 64-bit index, so to_chars can't run out
  // of space.
  std::array<char, 24> placeholder{};
  for (size_t i = 0; i < args.size(); ++i) {
    placeholder[0] = '{';
    auto [end, ec] = std::to_chars(placeholder.data() + 1, placeholder.data() + placeholder.size() - 1, i);
    (void)ec;
    *end++ = '}';
    std::string_view token(placeholder.data(), static_cast<size_t>(end - placeholder.data()));
    // Every occurrence in the text so far; the inserted argument is not searched again for this index.
    size_t at = text.find(token);
    // An argument the text doesn't mention is dropped without a log.
    if (at == std::string::npos) continue;
    std::string out;
    out.reserve(text.size() + args[i].size());
    size_t from = 0;
    while (at != std::string::npos) {
      out.append(text, from, at - from);
      out.append(args[i]);
      from = at + token.size();
      at = text.find(token, from);
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
  return text;
}

std::string LocalizationSystem::_(std::string_view key, std::span<const std::string> args) const {
  // The views borrow the caller's strings, which live until Format has returned its own string.
  std::vector<std::string_view> views(args.begin(), args.end());
  return Format(_(key), views);
}

std::string LocalizationSystem::_(std::string_view key, std::initializer_list<std::string_view> args) const {
  return Format(_(key), std::span<const std::string_view>(args.begin(), args.size()));
}

void LocalizationSystem::SelectAsset(const std::string& id) {
  _log.Info("Select localization id: " + id);
  auto it = _parsedAssets.find(id);
  if (it == _parsedAssets.end()) return;
  // Both members change before the signal fires, so a listener that reads texts in its handler
  // gets the new language.
  _currentId = id;
  _current = &it->second;
  _signalBus.Fire(Signals::LocalizationChangedSignal{});
}

// Keeps what stands before the first "_" or "-" and lowers its case: "pt-BR" gives "pt", "EN"
// gives "en". An unlisted or empty code gives the default. The result may have no table, which
// SelectAsset tolerates.
std::string LocalizationSystem::IdForDeviceLanguage(std::string_view languageCode, const std::string& defaultId) {
  std::string language(languageCode.substr(0, languageCode.find_first_of("_-")));
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* known : {"nl", "en", "fr", "de", "it", "pt", "ru", "es"})
    if (language == known) return language;
  return defaultId;
}

void LocalizationSystem::Initialize() {
  // A configured language that has a table ends the choice here; the stored and device languages
  // are not consulted.
  if (_configurationManager && _configurationManager->FileExists("main")) {
    std::string configured = _configurationManager->GetValue("main", "main", "language").GetString();
    if (!configured.empty() && HasTable(configured)) {
      SelectAsset(configured);
      return;
    }
    // The profile's and the device's languages decide instead.
    if (configured.empty())
      _log.Warning("The configuration \"main\" names no language; the stored and the device's languages decide");
    else
      _log.WarningF("The configured language \"{0}\" has no table; the stored and the device's languages decide",
                    configured);
  }
  std::string stored = _defaultId;
  // Without an active storage, or with an empty stored id, the default id is used.
  if (auto* storage = _saveManager.GetActiveStorage()) stored = storage->GetLocalizationAssetId(_defaultId);
  if (stored.empty()) stored = _defaultId;
  // Both calls run in this order. The second replaces the first when its id has a table; otherwise
  // the first choice stays.
  SelectAsset(stored);
  SelectAsset(IdForDeviceLanguage(_deviceLanguage.LanguageCode(), _defaultId));
}

}  // namespace Game::Localization
