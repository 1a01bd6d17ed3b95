#pragma once

namespace Game::Analytics::Signals {

// The player's level progress, for the user properties. Declared with the analytics; nothing
// fires it yet.
struct AnalyticsLevelProgressSignal {
  int Level = 0;
};

}  // namespace Game::Analytics::Signals
