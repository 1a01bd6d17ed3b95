/*
 * Checks a path made straight from a list of waypoints, without a search: the positions it keeps,
 * its length, its blocked waypoints and the dots laid back from its end. PathOver places the
 * waypoints in a graph fixture, and a test may then attach objects or set teleports before it
 * makes the path. Most checks run over tables of cases, and the lists of dots are compared point
 * by point under the case's label.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "kernel/Path/ITeleport.h"
#include "tests/workers/GraphFixture.h"

namespace {

using namespace WorkersTest;

// Only its presence on a waypoint matters here: no worker walks these paths, so there is nothing
// to do on arrival.
class StandingTeleport final : public Game::Managers::PathService::ITeleport {
 public:
  void Teleported(Game::Entities::Workers::IAIFacade&) override {}
};

std::string Text(const std::vector<Engine::Vec3>& points) {
  std::ostringstream out;
  for (const auto& p : points) out << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
  return out.str();
}

void ExpectPoints(const std::vector<Engine::Vec3>& actual, const std::vector<Engine::Vec3>& expected,
                  const std::string& label) {
  // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves this helper
  // only, so the caller still goes on to its next case.
  ASSERT_EQ(actual.size(), expected.size()) << label << ": " << Text(actual);
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << label << " dot " << i << ": " << Text(actual);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << label << " dot " << i << ": " << Text(actual);
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << label << " dot " << i << ": " << Text(actual);
  }
}

// A path straight over waypoints at these positions.
class PathOver {
 public:
  // Waypoints are added in the order of the points, so one index serves the point, the node and
  // the fixture's Attach.
  explicit PathOver(const std::vector<Engine::Vec3>& points) {
    for (size_t i = 0; i < points.size(); ++i) _g.Add("P" + std::to_string(i), points[i]);
  }
  // Each call reads the waypoints as they stand now, so a test can change a teleport or an
  // attachment and make the path again. The path holds pointers to this fixture's waypoints and
  // must not outlive it.
  Path Make() const { return Path(Status::Ok, _g.Nodes); }
  WayPoint& operator[](size_t i) { return *_g.Nodes[i]; }
  GraphFixture& Fixture() { return _g; }

 private:
  GraphFixture _g;
};

TEST(Path, KeepsThePositionsTheWayPointsHadWhenItWasMade) {
  PathOver over({{0, 0, 0}, {1, 2, 3}});
  Path path = over.Make();
  // Moving the object after the path is made must not reach the stored point, which stays (1, 2,
  // 3).
  over[1].GetGameObject().SetPosition({9, 9, 9});
  EXPECT_EQ(path.Vector3Points, (std::vector<Engine::Vec3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_EQ(path.WayPoints.size(), 2u);
}

TEST(Path, RemoveLatestDropsTheEndAndLeavesAnEmptyPathEmpty) {
  PathOver over({{0, 0, 0}, {1, 0, 0}});
  Path path = over.Make();
  path.RemoveLatest();
  EXPECT_EQ(path.WayPoints, (std::vector<WayPoint*>{&over[0]}));
  EXPECT_EQ(path.Vector3Points.size(), 1u);
  // This removal takes the last waypoint, and the next one meets a path that is already empty.
  path.RemoveLatest();
  path.RemoveLatest();
  EXPECT_TRUE(path.WayPoints.empty());
  EXPECT_TRUE(path.Vector3Points.empty());
}

// The plane length along the points; an empty or zero-length path is longer than anything.
TEST(Path, LengthIsThePlaneLengthAndAnEmptyPathLosesEveryComparison) {
  constexpr float Longest = std::numeric_limits<float>::max();
  struct Case {
    const char* Label;
    std::vector<Engine::Vec3> Points;
    float Expected;
  };
  // In the two-leg case the first leg is 3 by 4, so 5 on the plane, and the second is 2, which
  // gives 7. A single waypoint measures 0, while two waypoints on one spot count as the longest
  // path.
  const std::vector<Case> cases = {
      {"empty", {}, Longest},
      {"one waypoint", {{4, 4, 4}}, 0.0f},
      {"two legs, height ignored", {{0, 0, 0}, {3, 4, 7}, {3, 6, -2}}, 7.0f},
      {"two waypoints on one spot of the plane", {{1, 1, 0}, {1, 1, 5}}, Longest},
  };
  for (const Case& c : cases) {
    PathOver over(c.Points);
    EXPECT_FLOAT_EQ(over.Make().Length(), c.Expected) << c.Label;
  }
  EXPECT_EQ(Longest, 3.4028235e38f);
}

TEST(Path, CountsBlockedPointsWithBothEndsAndKnowsItsWayPoints) {
  PathOver over({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  over.Fixture().Attach(0, "House");
  over.Fixture().Attach(2, "Rock");
  over.Fixture().Attach(2, "Log");
  over.Fixture().Attach(3, "Tree");
  Path path = over.Make();
  // Four objects stand on three waypoints: the two on P2 count once, and the ends P0 and P3 count
  // as well. Dropping P3 then leaves 2.
  EXPECT_EQ(path.CountBlockedPoints(), 3);
  EXPECT_TRUE(path.OnPath(&over[1]));
  path.RemoveLatest();
  EXPECT_FALSE(path.OnPath(&over[3]));
  EXPECT_EQ(path.CountBlockedPoints(), 2);
  EXPECT_FALSE(path.OnPath(nullptr));
}

// Dots from the end back towards the start, about a step apart, the start itself never.
TEST(Path, SteppedPathFullDotsTheWayBackFromTheEnd) {
  struct Case {
    const char* Label;
    std::vector<Engine::Vec3> Points;
    std::vector<Engine::Vec3> Expected;
  };
  // Round the corner, two steps of 1 lead from (2, 2) to the waypoint (0, 2) and one more to (0,
  // 1); the next would be the start, so the dots end. In the last case the leg is 5 long in space,
  // so each step moves 0.8 in y and 0.6 in z.
  const std::vector<Case> cases = {
      {"no points", {}, {}},
      {"one point", {{1, 1, 0}}, {}},
      {"a whole number of steps", {{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
      {"a part step at the start", {{0, 0, 0}, {2.5f, 0, 0}}, {{2.5f, 0, 0}, {1.5f, 0, 0}, {0.5f, 0, 0}}},
      {"round a corner", {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}}, {{2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 1, 0}}},
      // Waypoints closer than a step to the cursor are passed over; the cursor cuts across.
      {"short legs are skipped", {{0, 0, 0}, {2, 0, 0}, {2.2f, 0, 0}, {2.4f, 0, 0}},
       {{2.4f, 0, 0}, {1.4f, 0, 0}, {0.4f, 0, 0}}},
      {"the step is a straight move in space",
       {{0, 0, 0}, {0, 4, 3}},
       {{0, 4, 3}, {0, 3.2f, 2.4f}, {0, 2.4f, 1.8f}, {0, 1.6f, 1.2f}, {0, 0.8f, 0.6f}}},
  };
  for (const Case& c : cases) {
    PathOver over(c.Points);
    ExpectPoints(over.Make().GetSteppedPathFull(1.0f), c.Expected, c.Label);
  }
}

// The dots stop at the far teleport and come back once every teleport waypoint of the path is passed.
TEST(Path, SteppedPathFullLeavesTheRoadBetweenTeleportsUndotted) {
  PathOver over({{0, 0, 0}, {2, 0, 0}, {5, 0, 0}, {6, 0, 0}});
  StandingTeleport in, out;
  over[1].SetTeleport(&in);
  over[2].SetTeleport(&out);
  // The end at 6 and both teleports get no dot; only the step between the near teleport at 2 and
  // the start does.
  ExpectPoints(over.Make().GetSteppedPathFull(1.0f), {{1, 0, 0}}, "two teleports");
  over[2].SetTeleport(nullptr);
  ExpectPoints(over.Make().GetSteppedPathFull(1.0f), {{1, 0, 0}}, "one teleport");
  over[1].SetTeleport(nullptr);
  ExpectPoints(over.Make().GetSteppedPathFull(1.0f), {{6, 0, 0}, {5, 0, 0}, {4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}},
               "no teleport");
}

// Stepping back one point a pass, and stopping at the first waypoint with an attached object below
// the last but one.
TEST(Path, SteppedPathToBlockerStopsAtTheFirstBlocker) {
  struct Case {
    const char* Label;
    std::vector<Engine::Vec3> Points;
    int Attached;  // -1: none
    std::vector<Engine::Vec3> Expected;
  };
  const std::vector<Engine::Vec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  // With five points the last but one is index 3, so a rock there is ignored, while one on index 2
  // gets its own dot and ends the walk. In the last case the walk lands on the waypoint at 2,
  // where the full walk over the same points cuts across to 1.4.
  const std::vector<Case> cases = {
      {"no points", {}, -1, {}},
      {"nothing attached", line, -1, {{4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
      {"the last but one does not stop the walk", line, 3, {{4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
      {"a blocker in the middle", line, 2, {{4, 0, 0}, {3, 0, 0}, {2, 0, 0}}},
      {"one point back a pass", {{0, 0, 0}, {2, 0, 0}, {2.2f, 0, 0}, {2.4f, 0, 0}}, -1,
       {{2.4f, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    PathOver over(c.Points);
    if (c.Attached >= 0) over.Fixture().Attach(c.Attached, "Rock");
    ExpectPoints(over.Make().GetSteppedPathToBlocker(1.0f), c.Expected, c.Label);
  }
}

// A step that is not above zero would never leave the end point: no dots.
TEST(Path, SteppedPathsOfAStepNotAboveZeroAreEmpty) {
  PathOver over({{0, 0, 0}, {3, 0, 0}});
  // NaN compares false with everything, so a test for a step at or below zero would let it
  // through; the condition has to be that the step is above zero.
  for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(over.Make().GetSteppedPathFull(step).empty()) << step;
    EXPECT_TRUE(over.Make().GetSteppedPathToBlocker(step).empty()) << step;
  }
}

}  // namespace
