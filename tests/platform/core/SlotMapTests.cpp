#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SlotMap.h"

using Engine::SlotId;
using Engine::SlotMap;

namespace {
// A generation that wraps after 255 reuses, so a test can walk all the way round.
struct ShortId {
  uint32_t Index = 0;
  uint8_t Generation = 0;
};
}  // namespace

TEST(SlotMap, AnIdReadsItsValueUntilItIsErasedAndNeverAfter) {
  SlotMap<std::string> map;
  SlotId a = map.Insert("hearth");
  SlotId b = map.Insert("well");
  ASSERT_NE(map.Get(a), nullptr);
  EXPECT_EQ(*map.Get(a), "hearth");
  EXPECT_EQ(*map.Get(b), "well");
  EXPECT_EQ(map.Size(), 2u);

  EXPECT_TRUE(map.Erase(a));
  EXPECT_EQ(map.Get(a), nullptr);
  EXPECT_FALSE(map.Contains(a));
  EXPECT_FALSE(map.Erase(a));  // twice does nothing
  EXPECT_EQ(*map.Get(b), "well");
  EXPECT_EQ(map.Size(), 1u);
}

TEST(SlotMap, IdsThatNeverNamedALiveValueReadAsNone) {
  SlotMap<int> map;
  SlotId live = map.Insert(7);
  SlotId freed = map.Insert(8);
  map.Erase(freed);
  const std::pair<const char*, SlotId> cases[] = {
      {"null", SlotId{}},
      {"null generation on a live slot", SlotId{live.Index, 0}},
      {"past the end", SlotId{99, 1}},
      {"a later generation of a live slot", SlotId{live.Index, live.Generation + 1}},
      {"a freed slot", freed},
  };
  for (const auto& [name, id] : cases) {
    EXPECT_EQ(map.Get(id), nullptr) << name;
    EXPECT_FALSE(map.Erase(id)) << name;
  }
  EXPECT_EQ(*map.Get(live), 7);  // none of the failed erases touched it
  EXPECT_EQ(map.Size(), 1u);
}

TEST(SlotMap, TheLastFreedSlotIsReusedFirstUnderANewGeneration) {
  SlotMap<int> map;
  SlotId a = map.Insert(1);
  SlotId b = map.Insert(2);
  SlotId c = map.Insert(3);
  map.Erase(a);
  map.Erase(b);

  SlotId reusedB = map.Insert(20);
  SlotId reusedA = map.Insert(10);
  SlotId fresh = map.Insert(4);
  EXPECT_EQ(reusedB.Index, b.Index);
  EXPECT_EQ(reusedA.Index, a.Index);
  EXPECT_EQ(fresh.Index, 3u);
  EXPECT_NE(reusedB.Generation, b.Generation);

  // The old ids stay stale although their slots hold values again.
  EXPECT_EQ(map.Get(a), nullptr);
  EXPECT_EQ(map.Get(b), nullptr);
  EXPECT_EQ(*map.Get(reusedA), 10);
  EXPECT_EQ(*map.Get(reusedB), 20);
  EXPECT_EQ(*map.Get(c), 3);
}

TEST(SlotMap, TheGenerationSkipsZeroWhenItWraps) {
  SlotMap<int, ShortId> map;
  std::vector<uint8_t> generations;
  for (int cycle = 0; cycle < 600; ++cycle) {
    ShortId id = map.Insert(cycle);
    ASSERT_EQ(id.Index, 0u);
    ASSERT_NE(id.Generation, 0) << "cycle " << cycle;  // zero is null: the value would be unreachable
    ASSERT_NE(map.Get(id), nullptr) << "cycle " << cycle;
    EXPECT_EQ(map.Get(ShortId{0, 0}), nullptr);
    generations.push_back(id.Generation);
    map.Erase(id);
  }
  // 1..255, then round again from 1.
  EXPECT_EQ(generations[0], 1);
  EXPECT_EQ(generations[254], 255);
  EXPECT_EQ(generations[255], 1);
  EXPECT_EQ(generations[510], 1);
}

TEST(SlotMap, ErasingDestroysTheValueAtOnce) {
  SlotMap<std::shared_ptr<int>> map;
  auto clip = std::make_shared<int>(5);
  std::weak_ptr<int> watch = clip;
  SlotId id = map.Insert(std::move(clip));
  map.Erase(id);
  EXPECT_TRUE(watch.expired());  // a freed slot holds on to nothing
}

TEST(SlotMap, ForEachVisitsTheLiveValuesInSlotOrderWithTheirIds) {
  SlotMap<std::string> map;
  std::vector<SlotId> ids;
  for (const char* name : {"mill", "farm", "inn", "forge"}) ids.push_back(map.Insert(name));
  map.Erase(ids[1]);
  SlotId inSlot1 = map.Insert("barn");  // takes the freed slot: order follows slots, not insertion

  std::vector<std::string> seen;
  std::vector<SlotId> seenIds;
  map.ForEach([&](SlotId id, std::string& value) {
    seen.push_back(value);
    seenIds.push_back(id);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"mill", "barn", "inn", "forge"}));
  EXPECT_EQ(seenIds, (std::vector<SlotId>{ids[0], inSlot1, ids[2], ids[3]}));

  const auto& view = map;
  size_t count = 0;
  view.ForEach([&](SlotId id, const std::string& value) {
    EXPECT_EQ(*view.Get(id), value);
    ++count;
  });
  EXPECT_EQ(count, map.Size());
}

TEST(SlotMap, AtIndexFindsOnlyLiveSlots) {
  SlotMap<int> map;
  SlotId a = map.Insert(1);
  SlotId b = map.Insert(2);
  map.Erase(a);
  EXPECT_EQ(map.AtIndex(a.Index), nullptr);
  ASSERT_NE(map.AtIndex(b.Index), nullptr);
  EXPECT_EQ(*map.AtIndex(b.Index), 2);
  EXPECT_EQ(map.AtIndex(2), nullptr);
  EXPECT_TRUE(SlotMap<int>().Empty());
}

// Values that are not plain bytes (short strings keep their text inside themselves) come through the
// table growing many times over, and values freed early leave the others as they were.
TEST(SlotMap, ValuesSurviveTheTableGrowing) {
  SlotMap<std::string> map;
  std::vector<SlotId> ids;
  for (int i = 0; i < 300; ++i) ids.push_back(map.Insert("hut " + std::to_string(i)));
  for (int i = 0; i < 300; i += 3) map.Erase(ids[static_cast<size_t>(i)]);
  for (int i = 0; i < 300; ++i) {
    const std::string* value = map.Get(ids[static_cast<size_t>(i)]);
    if (i % 3 == 0) {
      EXPECT_EQ(value, nullptr) << i;
    } else {
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, "hut " + std::to_string(i));
    }
  }
}
