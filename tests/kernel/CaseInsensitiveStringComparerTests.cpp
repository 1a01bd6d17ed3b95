/*
 * Checks that the comparer treats strings differing only in letter case as equal, for ASCII and
 * for UTF-8 accented Latin, Greek and Cyrillic, and that malformed bytes still compare
 * predictably.
 */
#include "kernel/Configuration/CaseInsensitiveStringComparer.h"

#include <gtest/gtest.h>

using Game::Configuration::CaseInsensitiveStringComparer;

TEST(CaseInsensitiveStringComparer, FoldsCaseOfAsciiAndCommonAlphabets) {
  CaseInsensitiveStringComparer comparer;
  struct Case { const char* x; const char* y; bool equal; };
  // Literals are split before d and D because a hex escape swallows any hex digits that follow it.
  // The last rows hold invalid bytes and a lone lead byte.
  for (auto c : {Case{"Language", "lANGUAGE", true}, Case{"", "", true}, Case{"a", "ab", false},
                 Case{"main", "mainx", false}, Case{"\xC3\x84rger", "\xC3\xA4RGER", true},        // Ärger
                 Case{"\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3", true},              // ΑΒΓ / αβγ
                 Case{"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80", true},              // МИР / мир
                 Case{"\xD0\x81", "\xD1\x91", true},                                              // Ё / ё
                 Case{"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\x93" "D\xC5\xBB", false},            // Łódź / łÓDŻ (Ż is not ź)
                 Case{"\xC5\x81\xC3\xB3" "d\xC5\xB9", "\xC5\x82\xC3\x93" "D\xC5\xBA", true},             // ŁódŹ / łÓDź
                 Case{"\xFF", "\xFF", true}, Case{"\xFF", "\xFE", false}, Case{"\xC3", "\xC3\xA4", false}}) {
    EXPECT_EQ(comparer.Equals(c.x, c.y), c.equal) << c.x << " / " << c.y;
    EXPECT_EQ(comparer.Equals(c.y, c.x), c.equal) << c.y << " / " << c.x;
    if (c.equal) {
      // Equal strings must share a hash for hashed lookups to work; unequal ones may collide, so
      // they are not checked.
      EXPECT_EQ(comparer.GetHashCode(c.x), comparer.GetHashCode(c.y)) << c.x;
    }
  }
}
