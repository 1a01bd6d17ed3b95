#include "rules/LevelCompletedManager/LevelProgression.h"

#include "kernel/GameManager/GameSettings.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::LevelCompletedManager {

int LevelProgression::Apply(LevelCompletedManager& records, SaveManager::ISaveStorage& storage,
                            const GameManager::GameSettings& settings, int level, const std::string& profileName,
                            float t) {
  const int chapterLength = settings.ChapterLength;
  const int firstBonus = settings.FirstBonusLevel;
  const int lastBonus = settings.LastBonusLevel;
  const int maxLevel = settings.MaxLevel;
  int next = 0;
  if (firstBonus <= level && level <= lastBonus) {
    // A bonus level leads back to the last level of the chapter it was opened from.
    storage.SetCurrentLevel(chapterLength * (storage.GetCurrentChapter() + 1) - 1);
  } else if (lastBonus < level && level < maxLevel) {
    // Past the bonus range the chapters count without the bonus levels.
    next = level + 1;
    storage.SetCurrentLevel(next);
    storage.SetCurrentChapter((next + firstBonus - lastBonus - 2) / chapterLength);
  } else if (level < maxLevel) {
    next = level + 1;
    storage.SetCurrentLevel(next);
    storage.SetCurrentChapter(next / chapterLength);
  } else {
    // The highest level starts the game over.
    storage.SetCurrentLevel(0);
    storage.SetCurrentChapter(0);
  }
  if (next == firstBonus) {
    for (int bonus = firstBonus; bonus <= lastBonus; ++bonus) records.LevelCompleted(bonus, 0, 0, profileName, t);
  }
  // The last level of a chapter before the bonus range: the profile stays on it, and the map moves
  // on to the next chapter.
  if (next == chapterLength * storage.GetCurrentChapter() && level != maxLevel && level < firstBonus) {
    storage.SetCurrentChapter(storage.GetCurrentChapter() - 1);
    storage.SetCurrentLevel(storage.GetCurrentLevel() - 1);
  }
  return next;
}

}  // namespace Game::Managers::LevelCompletedManager
