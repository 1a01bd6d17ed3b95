#include "frame/Configuration/UpdateManager.h"

#include <gtest/gtest.h>

using Game::Configuration::UpdateManager;

TEST(UpdateManager, CompareVersionTable) {
  struct Case { const char* first; const char* second; int expected; };
  for (auto c : {Case{"1.2.3", "1.2.4", -1}, Case{"1.2.4", "1.2.3", 1}, Case{"1.10", "1.9", 1},
                 Case{"2.0.0", "10.0.0", -1}, Case{"1.2", "1.2.0", 0}, Case{"1.2.3", "1.2.3", 0},
                 Case{"1.2.3", "1.2.3\n", 0}, Case{"1.2.3", "1.2.4\r\n", -1}, Case{"1.2.3", " 1.2.4 ", -1},
                 Case{"", "1.0", 0}, Case{"1.0", "", 0}, Case{"1.x.3", "1.y.2", 1}, Case{"1.x", "2.x", -1},
                 Case{"a.b", "c.d", 0}, Case{"1.+2", "1.3", -1}, Case{"1.-2", "1.0", -1}, Case{"1..2", "1..3", -1},
                 Case{"1.99999999999", "1.2", 0}}) {
    EXPECT_EQ(UpdateManager::CompareVersion(c.first, c.second), c.expected) << c.first << " vs " << c.second;
  }
}
