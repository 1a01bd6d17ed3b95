#pragma once
// The bare levels that only the test worlds load (tests/content/levels), added to pack 1 after the
// shipped levels, at its end while a pack holds 30 levels. Every test names them through these, so
// moving them is one edit here (and the level files' names and numbers).
namespace TestLevels {
// The bare level: a house, two bush pictures, six waypoints, nothing interactable.
inline constexpr int Bare = 27;
// The bare level with goals of food and wood.
inline constexpr int Gather = 28;
// The bare level with the Rock event goal.
inline constexpr int RockEvent = 29;
// The first and the last of them.
inline constexpr int First = Bare;
inline constexpr int Last = RockEvent;
}  // namespace TestLevels
