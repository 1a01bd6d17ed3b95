#pragma once
#include <cstdint>
#include <vector>

namespace Game::Managers::ComicsManager {

// One comics of the story: its number (also the chapter it opens) and the level it plays after.
struct ComicsSet {
  int32_t ComicsNumber = 0;
  int32_t LevelAfterPlay = 0;
  friend bool operator==(const ComicsSet&, const ComicsSet&) = default;
};

// The comics of the story, in authored order.
struct ComicsSettings {
  std::vector<ComicsSet> ComicsSets;
};

}  // namespace Game::Managers::ComicsManager
