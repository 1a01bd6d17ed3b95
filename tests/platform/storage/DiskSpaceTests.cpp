/*
 * Checks that free space is a non-negative number for an existing folder and no value at all for a
 * path that does not exist.
 */
#include <gtest/gtest.h>

#include "platform/storage/StatvfsDiskSpace.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

TEST(StatvfsDiskSpace, AnswersForAFolderAndFailsForNone) {
  TempFolder folder;
  auto free = Storage::StatvfsDiskSpace(folder.Path()).FreeMegabytes();
  ASSERT_TRUE(free.has_value());
  EXPECT_GE(*free, 0);
  EXPECT_FALSE(Storage::StatvfsDiskSpace(folder / "missing/deeper").FreeMegabytes().has_value());
}

}  // namespace
