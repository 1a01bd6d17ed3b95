/*
 * Drives DistinctBy with small in-memory rows and checks what a walk of its range yields. The rows
 * are told apart by name, so the results show which of several equal keys survived.
 */
#include "frame/Helpers/LinqExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::Helpers::LinqExtensions;

namespace {
struct Row {
  int Key = 0;
  std::string Name;
};

template <typename Range>
std::vector<std::string> Names(Range&& range) {
  std::vector<std::string> names;
  for (const auto& row : range) names.push_back(row.Name);
  return names;
}
}  // namespace

TEST(LinqExtensions, DistinctByKeepsTheFirstElementOfEachKeyInOrder) {
  const std::vector<Row> rows{{1, "first"}, {2, "second"}, {1, "third"}, {3, "fourth"}};
  auto distinct = LinqExtensions::DistinctBy(rows, [](const Row& r) { return r.Key; });
  EXPECT_EQ(Names(distinct), (std::vector<std::string>{"first", "second", "fourth"}));
  // A second walk starts afresh.
  EXPECT_EQ(Names(distinct), (std::vector<std::string>{"first", "second", "fourth"}));
}

TEST(LinqExtensions, DistinctByIsLazy) {
  const std::vector<Row> rows{{1, "a"}, {1, "b"}, {2, "c"}, {3, "d"}};
  int keyCalls = 0;
  auto distinct = LinqExtensions::DistinctBy(rows, [&](const Row& r) {
    ++keyCalls;
    return r.Key;
  });
  EXPECT_EQ(keyCalls, 0);
  auto it = distinct.begin();
  EXPECT_EQ((*it).Name, "a");
  EXPECT_EQ(keyCalls, 1);
  // This step passes over "b", whose key 1 was already seen, and stops at "c": two more key calls,
  // and "d" stays untouched.
  ++it;
  EXPECT_EQ((*it).Name, "c");
  EXPECT_EQ(keyCalls, 3);
}

TEST(LinqExtensions, DistinctByWorksWithKeysThatOnlyCompareAndOwnsATemporarySource) {
  struct Point {
    int X, Y;
    bool operator==(const Point&) const = default;
  };
  // Keys 1, 2, 11 and 12 become X values 1, 2, 1, 2. The vector dies with this statement, so the
  // range must hold the rows itself.
  auto distinct = LinqExtensions::DistinctBy(
      std::vector<Row>{{1, "a"}, {2, "b"}, {11, "c"}, {12, "d"}},
      [](const Row& r) { return Point{r.Key % 10, 0}; });
  EXPECT_EQ(Names(distinct), (std::vector<std::string>{"a", "b"}));
}
