/*
 * Carries out the naming, arithmetic and record reading of resource stacks. Both arithmetic
 * operations compute in 64 bits and pass the result through ClampCount before storing it back in
 * 32. Resource names exist both as an index table for printing and as name and value pairs for
 * reading, so a change to the enumeration has to reach both.
 */
#include "kernel/Interfaces/ResourceStack.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "kernel/Helpers/SaturatingCount.h"
#include "platform/core/FieldTable.h"

namespace Game::Entities::Enums {

std::string ToString(EResourceType type) {
  static constexpr std::array<std::string_view, 9> names{"Food",   "Wood",      "Gold",      "HardGem", "ToolBox",
                                                         "Time",   "Potion",    "Magiclock", "SpellPoint"};
  // The signed index lets the test below reject negative values before the cast to size_t, which
  // would turn them into huge indices.
  const auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(names.size())) return std::string(names[static_cast<size_t>(index)]);
  return std::to_string(index);
}

const std::vector<std::pair<std::string_view, EResourceType>>& ResourceTypeNames() {
  static const std::vector<std::pair<std::string_view, EResourceType>> names{
      {"Food", EResourceType::Food},       {"Wood", EResourceType::Wood},           {"Gold", EResourceType::Gold},
      {"HardGem", EResourceType::HardGem}, {"ToolBox", EResourceType::ToolBox},     {"Time", EResourceType::Time},
      {"Potion", EResourceType::Potion},   {"Magiclock", EResourceType::Magiclock}, {"SpellPoint", EResourceType::SpellPoint}};
  return names;
}

// The two enumerations share names and values.
std::string ToString(EResourceEffectType type) { return ToString(static_cast<EResourceType>(type)); }

}  // namespace Game::Entities::Enums

namespace Game::Entities {

namespace {

using Helpers::ClampCount;

// Handed to the field table as its check on a read stack; a count of 0 passes.
void CheckCount(ResourceStack& stack, const Engine::FieldReader& fields) {
  if (stack.ResourceCount < 0) fields.Fail("ResourceCount", "is a negative count");
}

}  // namespace

void ResourceStack::RemoveResource(const ResourceStack& otherStack) {
  if (otherStack.ResourceType != ResourceType) return;
  // Taking 5 from 3 gives -2, which max raises to 0. Widening comes first so that the subtraction
  // itself cannot overflow.
  ResourceCount = ClampCount(std::max<int64_t>(0, static_cast<int64_t>(ResourceCount) - otherStack.ResourceCount));
}

ResourceStack operator*(const ResourceStack& stack, int32_t multiplier) {
  ResourceStack product = stack;
  // Widening one operand makes the whole product 64-bit: 2,000,000,000 times 2 is 4,000,000,000,
  // too big for int32_t until ClampCount cuts it back.
  product.ResourceCount = ClampCount(static_cast<int64_t>(stack.ResourceCount) * multiplier);
  return product;
}

const Engine::FieldTable<ResourceStack>& ResourceStack::Fields() {
  using Enums::EResourceEffectType;
  using Enums::EResourceType;
  // The effect names are spelled out because ResourceTypeNames pairs its names with the other
  // enumeration type; a new resource needs an entry in both lists.
  static const Engine::FieldTable<ResourceStack> table(
      {
          {"ResourceCount", &ResourceStack::ResourceCount},
          {"ResourceType", &ResourceStack::ResourceType, Enums::ResourceTypeNames()},
          {"EffectType",
           &ResourceStack::EffectType,
           {{"Food", EResourceEffectType::Food},
            {"Wood", EResourceEffectType::Wood},
            {"Gold", EResourceEffectType::Gold},
            {"HardGem", EResourceEffectType::HardGem},
            {"ToolBox", EResourceEffectType::ToolBox},
            {"Time", EResourceEffectType::Time},
            {"Potion", EResourceEffectType::Potion},
            {"Magiclock", EResourceEffectType::Magiclock},
            {"SpellPoint", EResourceEffectType::SpellPoint}}},
      },
      CheckCount);
  return table;
}

}  // namespace Game::Entities
