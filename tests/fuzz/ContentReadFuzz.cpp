// libFuzzer target for the readers of what the content server sends: a level's settings record
// (JSON), its goal definitions (INI texts) and the promotion feed (XML). The first byte picks the
// reader, the rest is its input. Nothing may crash or throw past the reader, and what a reader
// accepts must keep the reader's own promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/Configuration/IniFile.h"
#include "platform/core/Assets.h"
#include "kernel/GoalManager/GoalDefinition.h"
#include "services/PackManager/LevelSettingsReader.h"
#include "services/PromoServiceManager/PromoFeed.h"

// The field reader loads templates through the engine's assets, which this target leaves out: the
// records read here are read without assets, so the reader refuses a template before it gets here.
Engine::Prefab Engine::Assets::LoadPrefab(std::string_view) { std::abort(); }

namespace {

using Game::Managers::GoalManager::GoalDefinition;

// A record read is one the game can play: its times keep their order, it is the level asked for,
// and its goals are all ones the game builds.
void LevelSettingsRecord(std::string_view text) {
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (record.is_discarded()) return;
  const int level = 3;
  std::string error;
  std::vector<std::string> warnings;
  const auto settings = Game::Managers::PackManager::LevelSettingsReader::Read(record, level, error, &warnings);
  if (!settings) {
    if (error.empty()) std::abort();
    return;
  }
  if (settings->Level != level || settings->FullTime <= 0 || settings->GoldTime >= settings->FullTime ||
      settings->SilverTime > settings->GoldTime || settings->SilverTime < 0)
    std::abort();
  if (GoalDefinition::Check(settings->GoalDefinitions)) std::abort();
}

// Definitions split at NUL bytes. Every key and section read is found again by its own name in
// any case, and the list's refusal, if any, names a definition of the list.
void GoalDefinitions(std::string_view text) {
  std::vector<std::string> definitions;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    definitions.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (auto refusal = GoalDefinition::Check(definitions))
    if (refusal->Index >= definitions.size() || refusal->Fault.empty()) std::abort();
  for (const std::string& definition : definitions) {
    Game::Configuration::IniFile ini;
    try {
      ini = GoalDefinition::Read(definition);
    } catch (const Game::Configuration::IniLimitError&) {
      continue;
    }
    for (const auto& [name, section] : ini) {
      if (ini.TryGetSection(name) != &section) std::abort();
      for (const auto& [key, value] : section)
        if (!(section[key] == value)) std::abort();
    }
    (void)GoalDefinition::Fault(ini["tmp"]);
  }
}

// A feed parsed keeps to its bounds and lists only entries a link button may open.
void PromotionFeed(std::string_view text) {
  using Game::Managers::PromoServiceManager::PromoFeed;
  std::string error;
  const auto document = PromoFeed::Parse(text, PromoFeed::Selection{"portal", "en", "This Game"}, error);
  if (!document) return;
  if (document->Entries.size() > PromoFeed::MaxEntries) std::abort();
  for (const auto& entry : document->Entries) {
    if (!PromoFeed::IsWebAddress(entry.link) || entry.name.empty()) std::abort();
    (void)PromoFeed::CacheKey(entry);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      LevelSettingsRecord(input);
      break;
    case 1:
      GoalDefinitions(input);
      break;
    default:
      PromotionFeed(input);
      break;
  }
  return 0;
}
