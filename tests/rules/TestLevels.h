#pragma once
// The bare levels that only the test worlds load (tests/content/levels): pack 3 of the tests' data,
// packaged beside pack 1 and read from the device as pack 1 is; the shipped game has no pack 3.
// Every test names them through these, so moving them is one edit here (and the level files' names
// and numbers).
namespace TestLevels {
// The bare level: a house, two bush pictures, six waypoints, nothing interactable.
inline constexpr int Bare = 30;
// The bare level with goals of food and wood.
inline constexpr int Gather = 31;
// The bare level with the Rock event goal.
inline constexpr int RockEvent = 32;
// The first and the last of them.
inline constexpr int First = Bare;
inline constexpr int Last = RockEvent;
// The pack that holds them.
inline constexpr int Pack = 3;
}  // namespace TestLevels
