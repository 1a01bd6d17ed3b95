/*
 * Checks how a wildcard pattern is turned into a regular expression, what such patterns match, and
 * how a relative path is joined to the packaged data folder.
 */
#include <gtest/gtest.h>

#include "frame/Helpers/PathHelper.h"
#include "frame/Helpers/WildcardHelper.h"
#include "platform/core/PackagedData.h"

using Game::Helpers::PathHelper;
using Game::Helpers::WildcardHelper;

TEST(WildcardHelper, StarsAndQuestionMarksBecomeRunsAndSingleCharactersEverythingElseIsLiteral) {
  // The anchors at both ends make the match cover the whole source.
  EXPECT_EQ(WildcardHelper::WildCardToRegular("level_*.json"), "^level_.*\\.json$");
  // Every character with a meaning in regular expressions must come out escaped, or a file name
  // holding one would change the pattern. The doubled backslashes are C++ escapes: the last pair
  // of four stands for one escaped backslash.
  EXPECT_EQ(WildcardHelper::WildCardToRegular("a?(b)[c]{d}+|^$\\"), "^a.\\(b\\)\\[c\\]\\{d\\}\\+\\|\\^\\$\\\\$");
  struct Case {
    const char* Source;
    const char* Pattern;
    bool Matches;
  };
  const Case cases[] = {
      {"level_12.json", "level_*.json", true},
      {"level_12.jsonx", "level_*.json", false},  // the whole source must match
      {"xlevel_12.json", "level_*.json", false},
      {"level_.json", "level_*.json", true},      // a run may be empty
      {"a1c", "a?c", true},
      {"ac", "a?c", false},                       // "?" is exactly one character
      {"levelX12", "level.12", false},            // a dot is a dot
      {"level.12", "level.12", true},
      {"(1+2)", "(1+2)", true},
      {"11+2", "1+2", false},
      {"C:\\Saves\\a", "C:\\Saves\\*", true},
      {"", "*", true},
      {"", "", true},
      {"x", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Source) + " ~ " + c.Pattern);
    EXPECT_EQ(WildcardHelper::WildcardMatch(c.Source, c.Pattern), c.Matches);
  }
}

TEST(PathHelper, PathsLieInThePackagedDataFolder) {
  Engine::FolderPackagedData packaged("/opt/hearthvale/data");
  // The separating slash is added by GetPath, as neither side has one.
  EXPECT_EQ(PathHelper::GetPath(packaged, "cfg/main.ini"), "/opt/hearthvale/data/cfg/main.ini");
}
