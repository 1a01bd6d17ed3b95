#pragma once
#include <cstdint>
#include <string>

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

}  // namespace Game::Entities::Enums

namespace Game::Entities {

struct ResourceStack {
  int32_t ResourceCount = 1;
  Enums::EResourceType ResourceType = Enums::EResourceType::Food;
  Enums::EResourceEffectType EffectType = Enums::EResourceEffectType::Food;

  friend bool operator==(const ResourceStack&, const ResourceStack&) = default;
};

}  // namespace Game::Entities
