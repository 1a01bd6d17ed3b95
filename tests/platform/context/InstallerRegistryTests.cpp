/*
 * Checks how an installer registry turns a registered name and a JSON record into an installer.
 * The small installer types take different mixes of constructor inputs (a settings record, the
 * install context, a shared collaborator, or none), and the tests look at what reached them.
 * Fixture builds the engine, context system and install context that the factories work with; its
 * Make finds a factory by name, runs it and keeps the result. A type has to be registered before
 * Make is called with its name.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/SceneData.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace {

struct Clock {
  double Now = 0;
};

// Reads a record and takes the context and a collaborator.
struct TimedInstaller final : DI::Installer {
  struct Settings {
    // Stays at 5 when the record leaves Seconds out, which is how a test tells an untouched
    // default from a read value.
    int Seconds = 5;
    static const Engine::FieldTable<Settings>& Fields() {
      static const Engine::FieldTable<Settings> table{{"Seconds", &Settings::Seconds}};
      return table;
    }
  };
  TimedInstaller(Settings settings, Context::InstallContext& context, Clock& clock)
      : Read(settings), Context(&context), Given(&clock) {}
  // Takes the field reader alone, where NamedInstaller's version also takes the context; the
  // registry works with either form.
  static Settings ReadSettings(const Engine::FieldReader& fields) { return Engine::Read<Settings>(fields); }
  void InstallBindings(DI::Container&) override {}
  Settings Read;
  Context::InstallContext* Context;
  Clock* Given;
};

// Reads its record with the context's help and takes no context itself.
struct NamedInstaller final : DI::Installer {
  struct Settings {
    std::string Name;
    // Starts false, so a true value shows that the context reached ReadSettings.
    bool SawContext = false;
  };
  explicit NamedInstaller(Settings settings) : Read(std::move(settings)) {}
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context) {
    return {fields.String("Name", "none"), context.IsApplicationScope};
  }
  void InstallBindings(DI::Container&) override {}
  Settings Read;
};

// Nothing authored: the context alone, a collaborator alone, or nothing.
struct ScopedInstaller final : DI::Installer {
  explicit ScopedInstaller(Context::InstallContext& context) : Context(&context) {}
  void InstallBindings(DI::Container&) override {}
  Context::InstallContext* Context;
};
struct ClockInstaller final : DI::Installer {
  explicit ClockInstaller(Clock& clock) : Given(&clock) {}
  void InstallBindings(DI::Container&) override {}
  Clock* Given;
};
struct PlainInstaller final : DI::Installer {
  void InstallBindings(DI::Container&) override {}
};

struct Fixture {
  Fixture() {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    config.PackagedData = std::make_unique<Engine::MemoryPackagedData>();
    engine = std::make_unique<Engine::Engine>(std::move(config));
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);
    // Built last because it is put together from the engine, the context system and the container.
    context = std::make_unique<Context::InstallContext>(
        Context::InstallContext{*engine, *contexts, container, {}, nullptr, true, 0});
  }
  template <typename T>
  T& Make(const std::string& name, const nlohmann::json& settings = nlohmann::json::object()) {
    // The name must be registered, since Find's result is dereferenced at once. Assigning to made
    // destroys the installer of the previous call, so a reference returned earlier must not be
    // used after the next Make.
    made = (*installers.Find(name))(settings, *context);
    auto* installer = dynamic_cast<T*>(made.get());
    // The cast gives null when the factory made something other than T, and a null pointer cannot
    // be handed back as a reference.
    if (!installer) throw std::logic_error(name + " made another type");
    return *installer;
  }

  Context::InstallerRegistry installers;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Context::ContextSystem> contexts;
  DI::Container container;
  std::unique_ptr<Context::InstallContext> context;
  // Declared last so that it is destroyed first, while the context, container and engine are still
  // alive.
  std::unique_ptr<DI::Installer> made;
};

TEST(InstallerRegistry, AnInstallerIsMadeFromItsReadRecordTheContextAndItsCollaborators) {
  Fixture f;
  Clock clock;
  // The collaborator is given here, at registration; Make passes only the settings and the
  // context.
  f.installers.Register<TimedInstaller>("TimedInstaller", clock);
  auto& timed = f.Make<TimedInstaller>("TimedInstaller", {{"Seconds", 9}});
  EXPECT_EQ(timed.Read.Seconds, 9);
  EXPECT_EQ(timed.Context, f.context.get());
  EXPECT_EQ(timed.Given, &clock) << "a collaborator is kept by reference";
  EXPECT_EQ(f.Make<TimedInstaller>("TimedInstaller").Read.Seconds, 5) << "nothing authored keeps the default";
}

TEST(InstallerRegistry, ABadFieldIsNamedWithTheInstallerItBelongsTo) {
  Fixture f;
  Clock clock;
  f.installers.Register<TimedInstaller>("TimedInstaller", clock);
  try {
    f.Make<TimedInstaller>("TimedInstaller", {{"Seconds", "soon"}});
    ADD_FAILURE() << "a text was taken for the seconds";
  } catch (const Engine::SceneDataError& e) {
    EXPECT_EQ(std::string(e.what()), "installer TimedInstaller field \"Seconds\": expected an integer");
  }
}

TEST(InstallerRegistry, ARecordReadWithTheContextIsReadSo) {
  Fixture f;
  f.installers.Register<NamedInstaller>("NamedInstaller");
  auto& named = f.Make<NamedInstaller>("NamedInstaller", {{"Name", "hall"}});
  EXPECT_EQ(named.Read.Name, "hall");
  EXPECT_TRUE(named.Read.SawContext);
}

TEST(InstallerRegistry, AnInstallerWithoutARecordGetsWhatItsConstructorTakes) {
  Fixture f;
  Clock clock;
  f.installers.Register<ScopedInstaller>("ScopedInstaller");
  f.installers.Register<ClockInstaller>("ClockInstaller", clock);
  f.installers.Register<PlainInstaller>("PlainInstaller");
  // Each Make replaces the installer before it, so its result is compared within the same
  // statement.
  EXPECT_EQ(f.Make<ScopedInstaller>("ScopedInstaller").Context, f.context.get());
  EXPECT_EQ(f.Make<ClockInstaller>("ClockInstaller").Given, &clock);
  EXPECT_NO_THROW(f.Make<PlainInstaller>("PlainInstaller"));
  // The name was taken a few lines up, and a duplicate is refused.
  EXPECT_THROW(f.installers.Register<PlainInstaller>("PlainInstaller"), std::logic_error);
}

}  // namespace
