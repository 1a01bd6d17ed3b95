#pragma once
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/Localization/LocalizationAsset.h"
#include "platform/di/IInitializable.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Configuration {
class ConfigurationManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Localization {

class IDeviceLanguage;

// One text table per language; answers every text of the game by dotted key, with "{0}"-style
// arguments. At start it picks the configured language, else the profile's, then the device's.
// The tables are fixed once built. A repeated key in a table keeps its first text and a repeated
// language id keeps its first table; both are logged as errors naming them.
class LocalizationSystem final : public DI::IInitializable {
 public:
  // `configuration` may be null (no configured language).
  LocalizationSystem(const std::vector<LocalizationAsset>& assets, std::string defaultId,
                     Managers::SaveManager::ISaveManager& saveManager, Configuration::ConfigurationManager* configuration,
                     DI::SignalBus& signalBus, const IDeviceLanguage& deviceLanguage, Engine::ILog& log);

  // The text of `key` in the current language; the key itself, with an error logged, when missing.
  std::string _(std::string_view key) const;
  // The same with "{0}" replaced by the first argument, "{1}" by the second, and so on, one index
  // after the other on the result so far.
  std::string _(std::string_view key, std::span<const std::string> args) const;
  std::string _(std::string_view key, std::initializer_list<std::string_view> args) const;
  // Whether the current language has a text for `key` (no log).
  bool IsLocalized(std::string_view key) const;
  // Makes the table of `id` current and fires LocalizationChangedSignal (also when it already was);
  // an id without a table changes nothing.
  void SelectAsset(const std::string& id);
  const std::string& CurrentLocalization() const { return _currentId; }
  bool HasTable(std::string_view id) const;

  void Initialize() override;

  // The table id for the device's language: the language's own id for Dutch, English, French, German,
  // Italian, Portuguese, Russian and Spanish, `defaultId` for every other.
  static std::string IdForDeviceLanguage(std::string_view languageCode, const std::string& defaultId);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

  const std::string* Find(std::string_view key) const;
  std::string Format(std::string text, std::span<const std::string_view> args) const;

  std::unordered_map<std::string, Table, Hash, std::equal_to<>> _parsedAssets;
  std::string _currentId;
  const Table* _current = nullptr;
  std::string _defaultId;
  Managers::SaveManager::ISaveManager& _saveManager;
  Configuration::ConfigurationManager* _configurationManager;
  DI::SignalBus& _signalBus;
  const IDeviceLanguage& _deviceLanguage;
  Engine::ILog& _log;
};

}  // namespace Game::Localization
