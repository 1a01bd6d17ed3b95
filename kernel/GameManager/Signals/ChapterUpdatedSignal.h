#pragma once
#include <cstdint>

namespace Game::Managers::GameManager::Signals {

// Which way the menu's chapter pager moved.
enum class ESwitchChapterMode : int32_t { Forward = 0, Backward = 1 };

// The chapter shown on the menu changed.
struct ChapterUpdatedSignal {
  int32_t Chapter = 0;
  ESwitchChapterMode EMode = ESwitchChapterMode::Forward;
};

}  // namespace Game::Managers::GameManager::Signals
