#pragma once
#include <cstdint>

#include "windows/ComicsManager/ComicsSettings.h"

namespace Game::Managers::ComicsManager {

// Which comics belongs to a chapter and which one follows a level. Holds only authored data.
class ComicsManager {
 public:
  explicit ComicsManager(ComicsSettings comicsSettings) : _comicsSettings(std::move(comicsSettings)) {}

  // The first set, in authored order, whose ComicsNumber is `chapter`; none when no set is.
  const ComicsSet* GetComicsForChapter(int32_t chapter) const;
  // The first set whose LevelAfterPlay is `level`; none when no set is.
  const ComicsSet* GetComicsForLevel(int32_t level) const;

  const ComicsSettings& Settings() const { return _comicsSettings; }

 private:
  ComicsSettings _comicsSettings;
};

}  // namespace Game::Managers::ComicsManager
