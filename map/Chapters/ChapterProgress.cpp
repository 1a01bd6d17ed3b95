/*
 * Derives chapter access and the opening level from the count of recorded levels. The constructor
 * fixes the profile name, a copy of the settings and the bonus count, while the recorded levels
 * are asked for again on each query, so progress follows new records but the bonus count does not.
 */
#include "map/Chapters/ChapterProgress.h"

#include "map/LevelButton/MapProgress.h"

#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Chapters {

ChapterProgress::ChapterProgress(Managers::SaveManager::ISaveManager& saveManager,
                                 Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                                 const Managers::GameManager::GameSettings& settings)
    : _levelCompletedManager(levelCompletedManager), _settings(settings) {
  auto reference = saveManager.GetActiveStorageReference();
  _profileName = reference ? reference->DisplayName : std::string();
  const auto* storage = saveManager.GetActiveStorage();
  LevelButton::LevelRecords records(levelCompletedManager);
  _completedBonusLevelsCount =
      LevelButton::CountCompletedBonusLevels(records, _profileName, settings, storage ? storage->GetCurrentChapter() : 0);
}

int32_t ChapterProgress::CompletedCount() const { return _levelCompletedManager.GetLevelCompletedCount(_profileName); }

int32_t ChapterProgress::ProgressOf(const std::string& profileName) const {
  return _levelCompletedManager.GetLevelCompletedCount(profileName) - _completedBonusLevelsCount;
}

bool ChapterProgress::IsChapterUnlocked(int32_t chapter, bool devMode) const {
  return devMode || chapter <= 0 || Progress() >= chapter * _settings.ChapterLength;
}

bool ChapterProgress::IsLateChapter(int32_t chapter, const Managers::GameManager::GameSettings& settings) {
  // The length is tested before the division, so a zero length gives false. With MaxLevel 105 and
  // ChapterLength 20 the late chapter is (105 - 5) / 20 = 5.
  return settings.LastBonusLevel < settings.MaxLevel && settings.ChapterLength > 0 &&
         chapter == (settings.MaxLevel - 5) / settings.ChapterLength;
}

int32_t ChapterProgress::LateChapterFirstLevel(int32_t chapter, const Managers::GameManager::GameSettings& settings) {
  // The + 1 counts both ends of the bonus range. For chapter 5 with length 20 and bonus levels 81
  // to 84, the result is 100 + 4 = 104.
  return chapter * settings.ChapterLength + (settings.LastBonusLevel - settings.FirstBonusLevel + 1);
}

std::optional<int32_t> ChapterProgress::LevelToOpen(int32_t chapter) const {
  if (IsLateChapter(chapter, _settings)) return LateChapterFirstLevel(chapter, _settings);
  const int32_t length = _settings.ChapterLength;
  const int32_t progress = Progress();
  // With length 20, chapter 2 spans a progress of 40 to 59 and opens on that number. At 39 the
  // result is empty, and at 60 or at 10 it is 40.
  if (chapter * length <= progress && progress <= (chapter + 1) * length - 1) return progress;
  if (progress == chapter * length - 1) return std::nullopt;
  return chapter * length;
}

}  // namespace Game::UI::Chapters
