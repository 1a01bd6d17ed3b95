/*
 * Opens the data folder packaged by the build and checks that the boot content is there and that
 * the index names only existing files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/PackagedData.h"

namespace fs = std::filesystem;

// The packaged data the tests and the game run on is what the content builder wrote.
TEST(ContentBuilder, PackagesTheBootContentWithAnIndexThatListsIt) {
  Engine::FolderPackagedData data(GAME_BINARY_DIR "/data");
  ASSERT_TRUE(data.Exists("index.txt")) << "run the content builder first (scripts/test does)";
  for (const char* path : {"scenes/boot.json", "scenes/empty.json", "scenes/kernel.json", "scenes/splash.json",
                           "scenes/menu.json", "scenes/titles.json", "Titles/titles.txt", "cfg/main.ini"})
    EXPECT_TRUE(data.Exists(path)) << path;
  // Matched by pattern, so the pictures may be renamed as long as one PNG remains.
  EXPECT_FALSE(data.List("splash", "*.png").empty());
  auto index = data.ReadLines("index.txt");
  // Guards the dereference below against an index that could not be read.
  ASSERT_TRUE(index);
  for (const auto& line : *index) EXPECT_TRUE(data.Exists(line)) << line;
}
