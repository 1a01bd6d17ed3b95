/*
 * Pins how two lists of resource stacks merge into one: counts are added per resource type, and
 * the result keeps the order in which the types first appear.
 */
#include "frame/Helpers/ResourceStackArrayExtensions.h"

#include <gtest/gtest.h>

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::Helpers::ResourceStackArrayExtensions;

namespace {
// Takes the type first for readability, whereas ResourceStack itself starts with the count.
ResourceStack Stack(EResourceType type, int count, EResourceEffectType effect = EResourceEffectType::Food) {
  return ResourceStack{count, type, effect};
}
}  // namespace

TEST(ResourceStackArrayExtensions, ConcatSumsPerTypeInOrderOfFirstAppearance) {
  const std::vector<ResourceStack> first{Stack(EResourceType::Wood, 2, EResourceEffectType::Gold),
                                         Stack(EResourceType::Food, 1)};
  // Food occurs in both lists and becomes 1 + 3 = 4 at its place from the first list; Gold is new
  // and goes to the end.
  const std::vector<ResourceStack> second{Stack(EResourceType::Food, 3), Stack(EResourceType::Gold, 1, EResourceEffectType::Gold)};
  // Effect types are not carried over: the merged stacks are new.
  EXPECT_EQ(ResourceStackArrayExtensions::Concat(first, second),
            (std::vector<ResourceStack>{Stack(EResourceType::Wood, 2), Stack(EResourceType::Food, 4),
                                        Stack(EResourceType::Gold, 1)}));
}

TEST(ResourceStackArrayExtensions, ConcatMergesWithinOneArrayAndKeepsEmptyInputsEmpty) {
  // Time adds up to 5 - 2 = 3 although both stacks are in the same array, and the Potion stack
  // stays in the result despite its count of 0.
  const std::vector<ResourceStack> repeated{Stack(EResourceType::Time, 5), Stack(EResourceType::Time, -2),
                                            Stack(EResourceType::Potion, 0)};
  EXPECT_EQ(ResourceStackArrayExtensions::Concat({}, repeated),
            (std::vector<ResourceStack>{Stack(EResourceType::Time, 3), Stack(EResourceType::Potion, 0)}));
  EXPECT_TRUE(ResourceStackArrayExtensions::Concat({}, {}).empty());
}

TEST(ResourceStack, DefaultsToOneFood) {
  ResourceStack stack;
  EXPECT_EQ(stack.ResourceCount, 1);
  EXPECT_EQ(stack.ResourceType, EResourceType::Food);
  EXPECT_EQ(stack.EffectType, EResourceEffectType::Food);
  // The numeric values are pinned too, so inserting or reordering enumerators ahead of these two
  // fails here.
  EXPECT_EQ(static_cast<int>(EResourceType::SpellPoint), 8);
  EXPECT_EQ(static_cast<int>(EResourceEffectType::Magiclock), 7);
}
