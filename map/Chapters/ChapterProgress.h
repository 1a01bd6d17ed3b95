#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "kernel/GameManager/GameSettings.h"

namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::Chapters {

// Which chapters the player has opened, and the level a chapter's map opens on. Progress is the
// number of recorded levels less the recorded bonus levels, the bonus levels being counted once, when
// a menu or map control is built (as none while the stored chapter is the bonus chapter 4, whose
// level numbers run on past the bonus levels).
class ChapterProgress {
 public:
  static constexpr int32_t BonusChapter = 4;

  // Takes the active profile's name and counts its bonus levels now.
  ChapterProgress(Managers::SaveManager::ISaveManager& saveManager,
                  Managers::LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                  const Managers::GameManager::GameSettings& settings);

  const std::string& ProfileName() const { return _profileName; }
  int32_t CompletedBonusLevelsCount() const { return _completedBonusLevelsCount; }
  // Every recorded level of the profile, bonus levels included.
  int32_t CompletedCount() const;
  int32_t Progress() const { return ProgressOf(_profileName); }
  // The same rule for another profile's records, with the bonus count taken at construction.
  int32_t ProgressOf(const std::string& profileName) const;
  // Chapter 0 always is; any chapter in developer mode.
  bool IsChapterUnlocked(int32_t chapter, bool devMode) const;

  // The chapter after the bonus levels, which opens on its first level whatever the progress: the
  // chapter (MaxLevel - 5) / ChapterLength when the bonus levels end below the highest level.
  static bool IsLateChapter(int32_t chapter, const Managers::GameManager::GameSettings& settings);
  static int32_t LateChapterFirstLevel(int32_t chapter, const Managers::GameManager::GameSettings& settings);
  // The level the chapter's map opens on: the late chapter's first level; the progress while the
  // chapter is under way; the chapter's first level once it is done (or opened early); none (the
  // stored level stays) when the progress stands one short of the chapter.
  std::optional<int32_t> LevelToOpen(int32_t chapter) const;

 private:
  Managers::LevelCompletedManager::LevelCompletedManager& _levelCompletedManager;
  Managers::GameManager::GameSettings _settings;
  std::string _profileName;
  int32_t _completedBonusLevelsCount = 0;
};

}  // namespace Game::UI::Chapters
