/*
 * Loads the authored language tables and wires the localisation system into a container.
 * ReadSettings runs first: it reads the default id, then loads and checks each table file, so that
 * a bad file costs only its own language. InstallBindings later binds those settings and a factory
 * that hands them to LocalizationSystem.
 */
#include "frame/Localization/LocalizationSystemInstaller.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "frame/Configuration/ConfigurationManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Localization {

namespace {

// A missing field and one of another type give the same error, while an empty array is accepted.
// One entry that isn't a text rejects the whole table; positions count from 1, so index 2 is
// reported as entry 3.
std::vector<std::string> StringArray(const nlohmann::json& json, const char* field, const std::string& path) {
  auto it = json.find(field);
  if (it == json.end() || !it->is_array())
    throw std::runtime_error(path + ": \"" + field + "\" is not an array of texts");
  std::vector<std::string> out;
  out.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_string())
      throw std::runtime_error(path + ": \"" + field + "\" entry " + std::to_string(i + 1) + " is not a text");
    out.push_back(v.get<std::string>());
  }
  return out;
}

// Throws on the first problem found, with the path in front, which ReadSettings relies on when it
// builds its log line. Unequal list lengths pass here; LocalizationSystem pairs them up to the
// shorter one.
LocalizationAsset ParseAsset(const nlohmann::json& json, const std::string& path) {
  if (!json.is_object()) throw std::runtime_error(path + ": a table is an object");
  auto id = json.find("Id");
  if (id == json.end() || !id->is_string() || id->get<std::string>().empty())
    throw std::runtime_error(path + ": \"Id\" is missing");
  return {id->get<std::string>(), StringArray(json, "Keys", path), StringArray(json, "Values", path)};
}

}  // namespace

const Engine::FieldTable<LocalizationSystemInstaller::Settings>& LocalizationSystemInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"DefaultId", &Settings::DefaultId}};
  return table;
}

LocalizationSystemInstaller::Settings LocalizationSystemInstaller::ReadSettings(const Engine::FieldReader& fields,
                                                                                Context::InstallContext& context) {
  Settings settings = Engine::Read<Settings>(fields);
  Engine::ILog& log = context.Engine.Log();
  // Authored order is kept, and the first table that loads is the one LocalizationSystem starts
  // with.
  for (const std::string& path : fields.Strings("LocalizationAssets")) {
    // The try sits inside the loop so that one failing table doesn't stop those after it.
    try {
      auto record = context.Engine.GetAssets().LoadRecord(path);
      if (!record) {
        log.Error("Localization table \"" + path + "\" is not in the packaged data");
        continue;
      }
      settings.LocalizationAssets.push_back(ParseAsset(*record, path));
    } catch (const std::exception& e) {
      // Our own messages start with the table's path; the file reader's do not.
      std::string what = e.what();
      // rfind with position 0 tests only the start of the message, so the path is added just when
      // it isn't there already.
      if (what.rfind(path, 0) != 0) what = path + ": " + what;
      log.Error("Localization table " + what);
    }
  }
  return settings;
}

void LocalizationSystemInstaller::InstallBindings(DI::Container& container) {
  // The bus must be installed before the next line resolves it to declare the signal.
  DI::SignalBusInstaller::Install(container);
  container.Resolve<DI::SignalBus>().DeclareSignal<Signals::LocalizationChangedSignal>();
  container.Bind<std::vector<LocalizationAsset>>().FromValue(_settings.LocalizationAssets)
      .WhenInjectedInto<LocalizationSystem>();
  // The id "DefaultId" has to match the one the factory below resolves.
  container.Bind<std::string>().WithId("DefaultId").FromValue(_settings.DefaultId).WhenInjectedInto<LocalizationSystem>();
  // The lambda captures the engine and the device language through these references instead of the
  // installer's this, so the factory doesn't depend on the installer still existing.
  Engine::Engine& engine = _context.Engine;
  const IDeviceLanguage& device = _deviceLanguage;
  container.BindInterfacesAndSelfTo<LocalizationSystem, DI::IInitializable>()
      .FromMethod([&engine, &device](DI::Resolver& r) {
        // The configuration is the one optional dependency: TryResolve yields a pointer, and the
        // constructor accepts null.
        return std::make_unique<LocalizationSystem>(
            r.Resolve<std::vector<LocalizationAsset>>(), r.Resolve<std::string>("DefaultId"),
            r.Resolve<Managers::SaveManager::ISaveManager>(), r.TryResolve<Configuration::ConfigurationManager>(),
            r.Resolve<DI::SignalBus>(), device, engine.Log());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Localization
