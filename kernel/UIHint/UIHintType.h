#pragma once
#include <cstdint>
#include <string>

namespace Game::UI {

// What a hint bubble shows (the twelve low flags) and on which side of its anchor it stands (the
// four high ones). A set of flags; the hint bubble of the HUD takes it as its own type.
enum class UIHintType : int32_t {
  Give = 1,
  Require = 2,
  ErrorNoFreeWorkers = 4,
  ErrorNoFreeWorkersDouble = 8,
  ErrorNoFreeDinosaurs = 16,
  ErrorNoFreeMainHero = 32,
  ErrorNoWorkers = 64,
  ErrorNoPath = 128,
  ErrorNoPathHome = 256,
  ErrorNoResources = 512,
  ErrorNeedFood = 1024,
  NeedWater = 2048,
  Down = 4096,
  Up = 8192,
  Left = 16384,
  Right = 32768,
};

constexpr UIHintType operator|(UIHintType a, UIHintType b) {
  return static_cast<UIHintType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UIHintType operator&(UIHintType a, UIHintType b) {
  return static_cast<UIHintType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// The names of the set flags in increasing value order, joined by ", " ("Give, Down"); "0" for no
// flag, and the number when a bit outside the flags is set.
std::string ToString(UIHintType type);
// The icon name of a hint: its text form without the ", " between flags ("GiveDown").
std::string IconKey(UIHintType type);

}  // namespace Game::UI
