/*
 * Checks how skeleton JSON becomes animation data, and that data which could not play is refused
 * with an exact message. Both tests start from the shared sample: one reads it as it is, the other
 * breaks one thing at a time with a JSON patch and parses the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/skeleton/SkeletonData.h"
#include "tests/platform/skeleton/SkeletonSamples.h"

using Skeleton::ParseSkeletonData;
using Skeleton::SkeletonDataError;

TEST(SkeletonData, ReadsAnimationsWithTheirDurationsLoopsEventsAndFrames) {
  const auto skeleton = SampleSkeleton();
  EXPECT_EQ(skeleton->Name, "Placeholder");
  EXPECT_EQ(skeleton->Atlas, "EnvironmentSkeleton");
  ASSERT_EQ(skeleton->Animations.size(), 3u);
  const auto* hit = skeleton->FindAnimation("hit");
  ASSERT_NE(hit, nullptr);
  EXPECT_FLOAT_EQ(hit->DurationSeconds, 0.5f);
  // The sample gives "hit" no loop field, so this also fixes the default: an animation plays once
  // unless told otherwise.
  EXPECT_FALSE(hit->Loop);
  ASSERT_EQ(hit->Events.size(), 1u);
  EXPECT_EQ(hit->Events[0].Name, "hit");
  EXPECT_FLOAT_EQ(hit->Events[0].TimeSeconds, 0.25f);
  EXPECT_EQ(hit->Frames, (std::vector<std::string>{"Hit0", "Hit1"}));
  EXPECT_TRUE(skeleton->FindAnimation("idle")->Loop);
  // An unknown name gives a null pointer and not an error, so callers have to check.
  EXPECT_EQ(skeleton->FindAnimation("run"), nullptr);
}

TEST(SkeletonData, RefusesWhatCannotPlayNamingTheFileTheAnimationAndTheField) {
  struct Case {
    const char* Change;  // a JSON patch of the sample
    const char* Message;
  };
  // Patch paths count from zero in the sample's order: /animations/0 is idle, 1 is hit and 2 is
  // interact. The event moved to 0.75 s is refused because hit lasts only 0.5 s.
  const Case cases[] = {
      {R"([{"op": "replace", "path": "/animations/1/duration", "value": 0}])",
       "skeletons/Placeholder.json: animation \"hit\" field \"duration\": must be above 0"},
      {R"([{"op": "replace", "path": "/animations/1/duration", "value": -1}])",
       "skeletons/Placeholder.json: animation \"hit\" field \"duration\": must be above 0"},
      {R"([{"op": "remove", "path": "/animations/2/duration"}])",
       "skeletons/Placeholder.json: animation \"interact\" field \"duration\": expected seconds"},
      {R"([{"op": "replace", "path": "/animations/2/name", "value": "idle"}])",
       "skeletons/Placeholder.json: animation \"idle\" field \"name\": a second animation of that name"},
      {R"([{"op": "replace", "path": "/animations/1/events/0/time", "value": 0.75}])",
       "skeletons/Placeholder.json: animation \"hit\" field \"events\": \"hit\" lies outside the animation"},
      {R"([{"op": "replace", "path": "/animations/0/frames", "value": []}])",
       "skeletons/Placeholder.json: animation \"idle\" field \"frames\": expected the names of its sprites"},
      {R"([{"op": "remove", "path": "/atlas"}])",
       "skeletons/Placeholder.json: field \"atlas\": expected the tag of an atlas"},
      {R"([{"op": "replace", "path": "/animations", "value": []}])",
       "skeletons/Placeholder.json: field \"animations\": expected at least one animation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Change);
    // The sample is built anew for each case and patch returns a changed copy, so no case sees the
    // change of another.
    const nlohmann::json json = SampleSkeletonJson().patch(nlohmann::json::parse(c.Change));
    try {
      ParseSkeletonData(json, "Placeholder", "skeletons/Placeholder.json");
      // Reached only when nothing was thrown; without it a case that parses would pass unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const SkeletonDataError& e) {
      // The whole text is compared, so a change in the wording of a parse error has to be made
      // here too.
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}
