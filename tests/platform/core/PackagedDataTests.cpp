/*
 * Checks how packaged files are listed, read as lines, matched by wildcard and kept within their
 * root. The in-memory reader serves the listing and line tests; the folder reader runs on the
 * source tree, so GAME_SOURCE_DIR must point at it.
 */
#include "platform/core/PackagedData.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(PackagedData, ListsOneFolderByPatternInOrdinalOrder) {
  MemoryPackagedData data;
  data.AddText("splash/b.png", "");
  data.AddText("splash/a.png", "");
  data.AddText("splash/notes.txt", "");
  data.AddText("splash/sub/c.png", "");
  EXPECT_EQ(data.List("splash/", "*.png"), (std::vector<std::string>{"a.png", "b.png"}));
  // The folder may be given with or without its closing slash.
  EXPECT_EQ(data.List("splash", "*.png"), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_TRUE(data.List("nothing", "*").empty());
}

TEST(PackagedData, ReadsLinesWithByteOrderMarkAndMixedEndings) {
  MemoryPackagedData data;
  // "\r\n" has to count as one break, or an empty line would appear between "one" and "two".
  data.AddText("t.txt", "\xEF\xBB\xBF" "one\r\ntwo\rthree\nfour");
  auto lines = data.ReadLines("t.txt");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  // A missing file gives no result at all, which differs from an empty list of lines.
  EXPECT_FALSE(data.ReadLines("missing.txt"));
}

TEST(PackagedData, WildcardTable) {
  struct Case { const char* text; const char* pattern; bool match; };
  for (auto c : {Case{"a.png", "*.png", true}, Case{"a.png.txt", "*.png", false}, Case{"ab", "a?", true},
                 Case{"a", "a?", false}, Case{"", "*", true}, Case{"x.PNG", "*.png", false}}) {
    EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
  }
}

TEST(PackagedData, FolderReaderRefusesPathsOutsideItsRoot) {
  FolderPackagedData data(GAME_SOURCE_DIR "/platform");
  EXPECT_TRUE(data.Exists("core/PackagedData.h"));
  EXPECT_FALSE(data.Exists("../CMakeLists.txt"));
  EXPECT_FALSE(data.ReadBytes("/etc/passwd"));
}
