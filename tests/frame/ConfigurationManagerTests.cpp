/*
 * Checks how INI files are loaded from packaged data, looked up by name and reported when they
 * cannot be used. Each test puts text into in-memory data, or uses a stub reader that fails in a
 * set way, and builds a manager with a list of names to load at construction. Failures while
 * loading do not escape the constructor: they become one warning, and the file stays unloaded.
 * Only a later access to such a file throws.
 */
#include "frame/Configuration/ConfigurationManager.h"

#include "frame/Configuration/IniFileNotLoadedException.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>

using namespace Game::Configuration;

namespace {
// Names carry neither folder nor extension: with the default base path, "main" is read from
// "cfg/main.ini".
ConfigurationManagerInstaller::Settings AutoLoading(std::vector<std::string> names, std::string basePath = "cfg") {
  ConfigurationManagerInstaller::Settings settings;
  settings.BasePath = std::move(basePath);
  settings.AutoLoad = std::move(names);
  return settings;
}

// A log that keeps what was written.
struct CapturedLog {
  // The sink's member initialiser has already run when this body does, so a real sink is added
  // although it is declared below the log.
  CapturedLog() { log.AddSink(sink); }
  Engine::Log log;
  std::shared_ptr<Engine::CapturingLogSink> sink = std::make_shared<Engine::CapturingLogSink>();
};

// Packaged data where every file is listed but none can be read (no access, a broken archive).
class UnreadablePackagedData final : public Engine::IPackagedData {
 public:
  std::string RootPath() const override { return "unreadable:"; }
  // Together with the empty result of ReadBytes this separates "cannot be read" from "is not in
  // the packaged data".
  bool Exists(std::string_view) const override { return true; }
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view) const override { return std::nullopt; }
  std::vector<std::string> List(std::string_view, std::string_view) const override { return {}; }
};

// Packaged data whose reader throws, as a folder reader does for a folder where the file should be.
class ThrowingPackagedData final : public Engine::IPackagedData {
 public:
  std::string RootPath() const override { return "throwing:"; }
  // The expected warning is still the read error, not the one for a missing file, so a false
  // answer here must not keep the manager from trying to read.
  bool Exists(std::string_view) const override { return false; }
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view) const override {
    // The manager has to catch this; its text reappears in brackets in the warning.
    throw std::runtime_error("Is a directory");
  }
  std::vector<std::string> List(std::string_view, std::string_view) const override { return {}; }
};
}  // namespace

TEST(ConfigurationManager, AutoLoadsPackagedFilesFromTheBaseFolder) {
  Engine::MemoryPackagedData data;
  // The byte order mark must not become part of the first section's header, nor the carriage
  // return part of the value "de".
  data.AddText("cfg/main.ini", "\xEF\xBB\xBF[main]\r\nlanguage = de\r\n");
  CapturedLog captured;
  ConfigurationManager configuration(data, AutoLoading({"main", "absent"}), captured.log);
  ASSERT_TRUE(configuration.FileExists("main"));
  EXPECT_EQ(configuration.GetValue("main", "main", "language").GetString(), "de");
  // Section and key names ignore case, unlike file names.
  EXPECT_EQ(configuration.GetValue("main", "MAIN", "LANGUAGE").GetString(), "de");
  // A key missing from a loaded file gives the default value, whereas any lookup in an unloaded
  // file throws.
  EXPECT_EQ(configuration.GetValue("main", "main", "missing"), IniValue::Default);
  // File names match exactly; a missing file stays unloaded.
  EXPECT_FALSE(configuration.FileExists("Main"));
  EXPECT_FALSE(configuration.FileExists("absent"));
  EXPECT_THROW(configuration.GetFile("absent"), IniFileNotLoadedException);
  EXPECT_THROW(configuration.GetValue("absent", "main", "language"), IniFileNotLoadedException);
}

TEST(ConfigurationManager, AFileThatIsMissingOrCannotBeReadIsNamedInAWarningAndStaysUnloaded) {
  Engine::MemoryPackagedData missing;
  UnreadablePackagedData unreadable;
  ThrowingPackagedData throwing;
  struct Case {
    const Engine::IPackagedData* Data;
    const char* Warning;
  };
  for (const Case& c :
       {Case{&missing, "Configuration file cfg/main.ini is not in the packaged data; \"main\" stays unloaded and its "
                       "values take their defaults"},
        Case{&unreadable, "Configuration file cfg/main.ini cannot be read; \"main\" stays unloaded and its values "
                          "take their defaults"},
        Case{&throwing, "Configuration file cfg/main.ini cannot be read (Is a directory); \"main\" stays unloaded "
                        "and its values take their defaults"}}) {
    CapturedLog captured;
    ConfigurationManager configuration(*c.Data, AutoLoading({"main"}), captured.log);
    EXPECT_FALSE(configuration.FileExists("main"));
    EXPECT_THROW(configuration.GetFile("main"), IniFileNotLoadedException);
    // Exactly one entry: a failed load is reported once and nothing else is logged.
    ASSERT_EQ(captured.sink->Entries().size(), 1u) << c.Warning;
    EXPECT_TRUE(captured.sink->Contains(Engine::LogLevel::Warning, c.Warning)) << captured.sink->Entries()[0].Text;
  }
}

TEST(ConfigurationManager, AFilePastTheReadersBoundsIsRefusedWithAWarningAndStaysUnloaded) {
  for (const auto& [line, warning] :
       {std::pair<std::string, std::string>{"[s]\n", "INI text has more than 10000 sections"},
        std::pair<std::string, std::string>{"k=v\n", "INI text has more than 100000 keys"}}) {
    std::string text = "[main]\nlanguage=de\n";
    // The text already holds one section and one key, so adding as many lines as the limit allows
    // goes one past it: 1 + 10000 section headers, or 1 + 100000 keys. The repeated lines count
    // each time, though they all bear the same name.
    const size_t lines = line[0] == '[' ? IniFile::DefaultMaxSections : IniFile::DefaultMaxKeys;
    for (size_t i = 0; i < lines; ++i) text += line;
    Engine::MemoryPackagedData data;
    data.Add("cfg/main.ini", std::vector<uint8_t>(text.begin(), text.end()));
    CapturedLog captured;
    ConfigurationManager configuration(data, AutoLoading({"main"}), captured.log);
    EXPECT_FALSE(configuration.FileExists("main")) << warning;
    EXPECT_TRUE(captured.sink->Contains(Engine::LogLevel::Warning,
                                        "Configuration file cfg/main.ini is refused: " + warning +
                                            "; \"main\" stays unloaded and its values take their defaults"))
        << captured.sink->Entries().at(0).Text;
  }
}

TEST(ConfigurationManager, NothingIsLoadedUnlessAskedFor) {
  Engine::MemoryPackagedData data;
  data.AddText("cfg/main.ini", "[main]\nlanguage=de\n");
  CapturedLog captured;
  ConfigurationManager configuration(data, AutoLoading({}), captured.log);
  EXPECT_FALSE(configuration.FileExists("main"));
  // Loading on demand uses the same base path as loading at construction.
  configuration.LoadFile("main");
  EXPECT_TRUE(configuration.FileExists("main"));
}

TEST(ConfigurationManager, GetSectionCreatesTheSectionInTheHeldFileAndLoadFileKeepsIt) {
  Engine::MemoryPackagedData data;
  data.AddText("config/promo.ini", "[feed]\nurl=x\n");
  CapturedLog captured;
  // The base path ends in a slash here and "cfg" above does not; both must lead to the right file,
  // here "config/promo.ini".
  ConfigurationManager configuration(data, AutoLoading({"promo"}, "config/"), captured.log);
  // The reference points into the file the manager holds, so what is set through it shows up in
  // later GetValue calls.
  IniSection& created = configuration.GetSection("promo", "new");
  created.Set("k", IniValue("v"));
  EXPECT_TRUE(configuration.GetFile("promo").ContainsSection("new"));
  configuration.LoadFile("promo");  // already held: not read again
  // The key exists only in memory; reading the packaged text again would have lost it.
  EXPECT_EQ(configuration.GetValue("promo", "new", "k").Value, "v");
  EXPECT_EQ(configuration.GetValue("promo", "feed", "url").Value, "x");
}
