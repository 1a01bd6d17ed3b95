/*
 * Finds comics by scanning the authored sets in order. The pointers returned lead into the
 * manager's own settings, so they are valid only while it lives.
 */
#include "windows/ComicsManager/ComicsManager.h"

namespace Game::Managers::ComicsManager {

const ComicsSet* ComicsManager::GetComicsForChapter(int32_t chapter) const {
  for (const ComicsSet& set : _comicsSettings.ComicsSets)
    if (set.ComicsNumber == chapter) return &set;
  return nullptr;
}

const ComicsSet* ComicsManager::GetComicsForLevel(int32_t level) const {
  for (const ComicsSet& set : _comicsSettings.ComicsSets)
    if (set.LevelAfterPlay == level) return &set;
  return nullptr;
}

}  // namespace Game::Managers::ComicsManager
