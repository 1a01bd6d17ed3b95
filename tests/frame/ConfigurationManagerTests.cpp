#include "frame/Configuration/ConfigurationManager.h"

#include "frame/Configuration/IniFileNotLoadedException.h"
#include "platform/core/PackagedData.h"

#include <gtest/gtest.h>

using namespace Game::Configuration;

namespace {
ConfigurationManagerInstaller::Settings AutoLoading(std::vector<std::string> names, std::string basePath = "cfg") {
  ConfigurationManagerInstaller::Settings settings;
  settings.BasePath = std::move(basePath);
  settings.AutoLoad = std::move(names);
  return settings;
}
}  // namespace

TEST(ConfigurationManager, AutoLoadsPackagedFilesFromTheBaseFolder) {
  Engine::MemoryPackagedData data;
  data.AddText("cfg/main.ini", "\xEF\xBB\xBF[main]\r\nlanguage = de\r\n");
  ConfigurationManager configuration(data, AutoLoading({"main", "absent"}));
  ASSERT_TRUE(configuration.FileExists("main"));
  EXPECT_EQ(configuration.GetValue("main", "main", "language").GetString(), "de");
  EXPECT_EQ(configuration.GetValue("main", "MAIN", "LANGUAGE").GetString(), "de");
  EXPECT_EQ(configuration.GetValue("main", "main", "missing"), IniValue::Default);
  // File names match exactly; a missing file stays unloaded.
  EXPECT_FALSE(configuration.FileExists("Main"));
  EXPECT_FALSE(configuration.FileExists("absent"));
  EXPECT_THROW(configuration.GetFile("absent"), IniFileNotLoadedException);
  EXPECT_THROW(configuration.GetValue("absent", "main", "language"), IniFileNotLoadedException);
}

TEST(ConfigurationManager, NothingIsLoadedUnlessAskedFor) {
  Engine::MemoryPackagedData data;
  data.AddText("cfg/main.ini", "[main]\nlanguage=de\n");
  ConfigurationManager configuration(data, AutoLoading({}));
  EXPECT_FALSE(configuration.FileExists("main"));
  configuration.LoadFile("main");
  EXPECT_TRUE(configuration.FileExists("main"));
}

TEST(ConfigurationManager, GetSectionCreatesTheSectionInTheHeldFileAndLoadFileKeepsIt) {
  Engine::MemoryPackagedData data;
  data.AddText("config/promo.ini", "[feed]\nurl=x\n");
  ConfigurationManager configuration(data, AutoLoading({"promo"}, "config/"));
  IniSection& created = configuration.GetSection("promo", "new");
  created.Set("k", IniValue("v"));
  EXPECT_TRUE(configuration.GetFile("promo").ContainsSection("new"));
  configuration.LoadFile("promo");  // already held: not read again
  EXPECT_EQ(configuration.GetValue("promo", "new", "k").Value, "v");
  EXPECT_EQ(configuration.GetValue("promo", "feed", "url").Value, "x");
}
