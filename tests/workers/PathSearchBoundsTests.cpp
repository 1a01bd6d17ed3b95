// The search over graphs whose costs run past int, and its queues given what no sound graph gives
// them: nothing is written out of bounds, and every search ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/Path/WayPointGraphCheck.h"
#include "tests/workers/GraphFixture.h"
#include "workers/path/detail/BucketQueue.h"
#include "workers/path/detail/RadixQueue.h"

namespace {

using namespace WorkersTest;
using Game::Managers::PathService::WayPointCosts;

// A road of waypoints far apart (the level is refused when it is read, but the graph is still
// built and searched before the level is left): the search ends and walks back to the start.
TEST(PathSearchBounds, WayPointsFarApartAreSearchedWithoutTheCostsOverflowing) {
  struct Case {
    const char* Label;
    std::vector<Engine::Vec3> Road;
    int Attached;  // objects on every inner waypoint
  };
  const Case cases[] = {
      {"two links of 1.5e9 sum past int", {{0, 0, 0}, {1.5e9f, 0, 0}, {3e9f, 0, 0}}, 0},
      {"one link of 3e9 is past int on its own", {{0, 0, 0}, {3e9f, 0, 0}}, 0},
      {"1e9 apart on two axes, four times over", {{0, 0, 0}, {1e9f, 1e9f, 0}, {0, 2e9f, 0}, {-1e9f, 3e9f, 0}, {0, 4e9f, 0}}, 0},
      {"links of 1e9 with objects on the way", {{0, 0, 0}, {1e9f, 0, 0}, {2e9f, 0, 0}, {3e9f, 0, 0}}, 3},
      {"the far ends of float", {{-3e38f, 0, 0}, {3e38f, 0, 0}, {3e38f, 3e38f, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    GraphFixture g;
    std::string expected;
    for (size_t i = 0; i < c.Road.size(); ++i) {
      const std::string name = "W" + std::to_string(i);
      g.Add(name, c.Road[i]);
      expected += (i ? " " : "") + name;
      if (i > 0) g.Link(static_cast<int>(i) - 1, static_cast<int>(i));
      if (i > 0 && i + 1 < c.Road.size())
        for (int k = 0; k < c.Attached; ++k) g.Attach(static_cast<int>(i), name + "_Rock" + std::to_string(k));
    }
    PathGraph& graph = g.Build();
    const int end = static_cast<int>(c.Road.size()) - 1;
    for (int run = 0; run < 2; ++run) {  // the second search reuses what the first left
      Path path = graph.SearchPathFull(0, end);
      EXPECT_EQ(path.PathStatus, c.Attached ? Status::Blocked : Status::Ok);
      EXPECT_EQ(GraphFixture::Names(path), expected);
    }
    EXPECT_EQ(GraphFixture::Names(graph.SearchPath(end, 0)).size(), expected.size());
  }
}

// Each queue hands out what it was given in cost order, also when a visitor pushes costs below
// the one taken out, negative costs, or far more entries than were reserved.
TEST(PathSearchBounds, TheQueuesStayInsideTheirMemoryWhateverTheyAreGiven) {
  struct Case {
    const char* Label;
    std::vector<int> Pushed;  // pushed when the start (cost 0) is taken out
  };
  std::vector<int> many;
  for (int i = 0; i < 500; ++i) many.push_back((i * 37) % 101);
  const Case cases[] = {
      {"ordered costs", {3, 1, 2, 2}},
      {"more entries than reserved", many},
      {"negative costs", {-5, 4, -1, 2}},
      {"int's extremes", {INT32_MIN, INT32_MAX, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    for (bool buckets : {true, false}) {
      SCOPED_TRACE(buckets ? "buckets" : "radix");
      std::vector<std::pair<int, int>> out;
      // The second entry taken out pushes one below itself: only a broken graph would.
      auto visit = [&](int cost, int node, auto& push) {
        out.emplace_back(cost, node);
        if (node == 0)
          for (size_t i = 0; i < c.Pushed.size(); ++i) push(c.Pushed[i], static_cast<int>(i) + 1);
        if (out.size() == 2) push(cost - 3, -1);
      };
      if (buckets) {
        Game::Managers::PathService::detail::BucketQueue queue;
        queue.Reserve(2);
        queue.Run(200, 0, visit);
      } else {
        Game::Managers::PathService::detail::RadixQueue queue;
        queue.Reserve(2);
        queue.Run(0, visit);
      }
      EXPECT_EQ(out.size(), c.Pushed.size() + 2) << "every entry comes out once";
      for (size_t i = 1; i < out.size(); ++i)
        EXPECT_LE(static_cast<unsigned>(out[i - 1].first), static_cast<unsigned>(out[i].first))
            << "in cost order, a negative cost reading as the dearest";
    }
  }
}

// A ring fill refuses a step dearer than its ring instead of reaching past it.
TEST(PathSearchBounds, ARingFillRefusesStepsBeyondItsRing) {
  Game::Managers::PathService::detail::BucketQueue queue;
  auto visit = [](int, int, auto&) {};
  EXPECT_THROW(queue.Run(-1, 0, visit), std::invalid_argument);
  EXPECT_THROW(queue.Run(1 << 20, 0, visit), std::invalid_argument);
  EXPECT_EQ(WayPointCosts::LinkCost(2.5f), 3);
  EXPECT_EQ(WayPointCosts::LinkCost(3e9f), WayPointCosts::PathBudget) << "held at the dearest link the budget allows";
}

}  // namespace
