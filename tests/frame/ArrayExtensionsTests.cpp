/*
 * Pins down the sequence helpers: visiting in order, visiting and handing the sequence back, and
 * searching a text for any of several pieces. The helpers take different containers, so lists and
 * vectors are both tried. What matters to callers is when they get their own vector back and when
 * a copy.
 */
#include "frame/Helpers/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

using Game::Helpers::ArrayExtensions;

TEST(ArrayExtensions, ForEachVisitsInOrderAndLetsErrorsThrough) {
  std::vector<int> seen;
  ArrayExtensions::ForEach(std::list<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));

  seen.clear();
  auto failing = [&](int v) {
    if (v == 1) throw std::runtime_error("stop");
    seen.push_back(v);
  };
  EXPECT_THROW(ArrayExtensions::ForEach(std::vector<int>{3, 1, 2}, failing), std::runtime_error);
  // The error stops the walk at 1: 3 was already visited and stays recorded, and 2 is never
  // reached.
  EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(ArrayExtensions, ForEachWithReturnHandsBackAVectorItselfAndCopiesOtherSequences) {
  std::vector<int> values{1, 2, 3};
  // A vector comes back by reference, so the changes made by the callback show in the caller's own
  // elements.
  auto& same = ArrayExtensions::ForEachWithReturn(values, [](int& v) { v *= 10; });
  EXPECT_EQ(&same, &values);
  EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));

  const std::list<std::string> names{"b", "a"};
  std::vector<std::string> order;
  // A list cannot be returned as a vector reference, so the result is a new vector in the same
  // order, and a const source works too.
  std::vector<std::string> copy = ArrayExtensions::ForEachWithReturn(names, [&](const std::string& n) { order.push_back(n); });
  EXPECT_EQ(copy, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(order, copy);
}

TEST(ArrayExtensions, ContainsAnyTable) {
  struct Case { const char* haystack; std::vector<std::string> needles; bool expected; };
  const std::vector<Case> cases{
      {"level_12_settings", {"xyz", "_12_"}, true},
      {"level_12_settings", {}, false},
      {"Hello", {"hello"}, false},  // case matters
      {"Hello", {"lo"}, true},
      {"", {"a"}, false},
      {"abc", {""}, true},  // an empty needle is in every text
  };
  for (const auto& c : cases) EXPECT_EQ(ArrayExtensions::ContainsAny(c.haystack, c.needles), c.expected) << c.haystack;

  // Needles may be string views as well. The first one is found at the start of the text, the
  // second inside it.
  const std::vector<std::string_view> views{"no", "ice"};
  EXPECT_TRUE(ArrayExtensions::ContainsAny("notice", views));
}
