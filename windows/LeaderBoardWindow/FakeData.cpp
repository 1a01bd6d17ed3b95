/*
 * Makes up the names, scores and times of the players who fill out the leaderboard. Scores are
 * fixed totals on page 0 and otherwise three times a base value, scaled by the player's factor.
 * Times depend on the row a player ends up in, so they are asked for only after the table has been
 * ordered. The names must be loaded before a name can be recognised as made up.
 */
#include "windows/LeaderBoardWindow/FakeData.h"

#include <algorithm>

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/LevelSettingsManager/LevelSettings.h"

namespace Game::UI::Windows::LeaderBoardWindow {

FakeData::FakeData(Localization::LocalizationSystem& localizationSystem,
                   Managers::LevelSettingsManager::ILevelSettingsProvider& levelSettingsProvider)
    : _localizationSystem(localizationSystem), _levelSettingsProvider(levelSettingsProvider) {}

void FakeData::InitFakeUserList() {
  // Clearing first keeps the list at five names however often it is reloaded, with the keys ending
  // in 0 to 4.
  _fakeUserList.clear();
  for (int i = 0; i < PlayerCount; ++i)
    _fakeUserList.push_back(_localizationSystem._("ui.leaderboard.fakeboard.fakeuser" + std::to_string(i)));
}

bool FakeData::IsFakeUser(const std::string& name) const {
  return std::find(_fakeUserList.begin(), _fakeUserList.end(), name) != _fakeUserList.end();
}

// Page 0 takes the fixed totals and page p takes level p - 1, so page 1 gives the first player 3 x
// 30 x 1.2 = 108.
std::vector<LeaderBoardEntry> FakeData::GetFakeScoreTable(int pagenumber,
                                                          const Managers::LevelSettingsManager::LevelSettings* settings) {
  InitFakeUserList();
  std::vector<LeaderBoardEntry> column;
  for (int i = 0; i < PlayerCount; ++i)
    column.emplace_back(_fakeUserList[i], pagenumber == 0 ? _scoreTable[i] : GetScoreFakeAccount(pagenumber - 1, i, settings));
  return GetGeneralRaiting(PlayerCount, std::move(column));
}

// Levels 0 and 1 use fixed bases, the others their gold time, or 0 without settings. The counter
// is not clamped here and must be 0 to 4.
int FakeData::GetScoreFakeAccount(int level, int counter,
                                  const Managers::LevelSettingsManager::LevelSettings* settings) const {
  const int base = level >= 0 && level <= 1 ? _fakeScore[level] : (settings ? settings->GoldTime : 0);
  // Single precision, as the scores were always worked out: 3 x 35 x 1.1 gives 115, not 115.5.
  const float product = static_cast<float>(3 * base) * _scoreDivide[counter];
  return static_cast<int>(product);
}

// With a full time of 120 and a gold time of 60, row 2 gets 60 + 0.45 x 60 = 87 seconds. Rows
// outside 0 to 4 are clamped.
double FakeData::GetTimeForFakeAccount(int level, int counter,
                                       const Managers::LevelSettingsManager::LevelSettings* settings) const {
  const int row = std::clamp(counter, 0, PlayerCount - 1);
  if (level >= 0 && level <= 1) return static_cast<float>(_fakeTime[level]) * _timeDivide[row];
  if (!settings) return 0;
  const float onGold = static_cast<float>(GetTimeLeftOnGold(*settings));
  return onGold + _timeDivide[row] * static_cast<float>(settings->GoldTime);
}

int FakeData::GetTimeLeftOnGold(const Managers::LevelSettingsManager::LevelSettings& settings) {
  return settings.FullTime - settings.GoldTime;
}

std::vector<LeaderBoardEntry> FakeData::GetGeneralRaiting(int columnCount, std::vector<LeaderBoardEntry> column) {
  // A stable ascending sort followed by a reversal turns equal scores around: A 5, B 7, C 5
  // becomes B 7, C 5, A 5.
  std::stable_sort(column.begin(), column.end(),
                   [](const LeaderBoardEntry& a, const LeaderBoardEntry& b) { return a.second < b.second; });
  std::reverse(column.begin(), column.end());
  // A negative count leaves the list uncut.
  if (columnCount >= 0 && column.size() > static_cast<size_t>(columnCount)) column.resize(columnCount);
  return column;
}

}  // namespace Game::UI::Windows::LeaderBoardWindow
