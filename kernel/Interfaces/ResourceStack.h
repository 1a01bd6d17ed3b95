#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
template <typename T>
class FieldTable;
}

// The unit in which costs, yields and the level stock are counted. Every subsystem reads it, so it
// lives in the frame.

namespace Game::Entities::Enums {

enum class EResourceType : int32_t {
  Food = 0,
  Wood = 1,
  Gold = 2,
  HardGem = 3,
  ToolBox = 4,
  Time = 5,
  Potion = 6,
  Magiclock = 7,
  SpellPoint = 8,
};

// Picks the flying icon or effect of a stack; same names and values as EResourceType.
enum class EResourceEffectType : int32_t {
  Food = 0,
  Wood = 1,
  Gold = 2,
  HardGem = 3,
  ToolBox = 4,
  Time = 5,
  Potion = 6,
  Magiclock = 7,
  SpellPoint = 8,
};

// The enumeration names ("HardGem"), as stored in authored records and as icons are named; the
// number for a value outside the enumeration.
std::string ToString(EResourceType type);
std::string ToString(EResourceEffectType type);
// Every resource type by its authored name, in enumeration order.
const std::vector<std::pair<std::string_view, EResourceType>>& ResourceTypeNames();

}  // namespace Game::Entities::Enums

namespace Game::Entities {

// An amount of one resource. Authored stacks are read-only; only stacks made at run time change.
struct ResourceStack {
  int32_t ResourceCount = 1;
  Enums::EResourceType ResourceType = Enums::EResourceType::Food;
  Enums::EResourceEffectType EffectType = Enums::EResourceEffectType::Food;

  // A new stack of the same type, count and effect type.
  ResourceStack Copy() const { return *this; }
  // Takes `otherStack`'s count away when it is of the same resource type (the effect type is not
  // compared), never below 0; a stack of another type changes nothing.
  void RemoveResource(const ResourceStack& otherStack);
  // A new stack of the same type and effect type with `multiplier` times the count (held within the
  // range of the count); the operand is unchanged.
  friend ResourceStack operator*(const ResourceStack& stack, int32_t multiplier);

  friend bool operator==(const ResourceStack&, const ResourceStack&) = default;

  // "ResourceCount" (not below 0), "ResourceType", "EffectType" (enumerations by name).
  static const Engine::FieldTable<ResourceStack>& Fields();
};

}  // namespace Game::Entities
