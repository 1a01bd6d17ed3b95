#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::LevelSettingsManager {
class ILevelSettingsProvider;
struct LevelSettings;
}  // namespace Game::Managers::LevelSettingsManager

namespace Game::UI::Windows::LeaderBoardWindow {

// One row of the leaderboard: a name and its score.
using LeaderBoardEntry = std::pair<std::string, int>;

// The five made-up players who fill the leaderboard: fixed totals on the general page, and on a
// level page scores and times drawn from the level's gold and full times, in single precision.
class FakeData {
 public:
  static constexpr int PlayerCount = 5;

  FakeData(Localization::LocalizationSystem& localizationSystem,
           Managers::LevelSettingsManager::ILevelSettingsProvider& levelSettingsProvider);

  // The five names, read again in the current language.
  void InitFakeUserList();
  const std::vector<std::string>& FakeUserList() const { return _fakeUserList; }
  bool IsFakeUser(const std::string& name) const;

  // The five players with their scores on `pagenumber`, highest first.
  std::vector<LeaderBoardEntry> GetFakeScoreTable(int pagenumber, const Managers::LevelSettingsManager::LevelSettings* settings);
  int GetScoreFakeAccount(int level, int counter, const Managers::LevelSettingsManager::LevelSettings* settings) const;
  // Seconds; `counter` is the row the player stands in.
  double GetTimeForFakeAccount(int level, int counter, const Managers::LevelSettingsManager::LevelSettings* settings) const;
  static int GetTimeLeftOnGold(const Managers::LevelSettingsManager::LevelSettings& settings);
  // Highest score first; of equal scores the one added later first; at most `columnCount`.
  static std::vector<LeaderBoardEntry> GetGeneralRaiting(int columnCount, std::vector<LeaderBoardEntry> column);

 private:
  static constexpr std::array<int, 5> _scoreTable{36645, 32980, 18322, 9161, 5436};
  static constexpr std::array<float, 5> _scoreDivide{1.2f, 1.1f, 0.95f, 0.7f, 0.5f};
  static constexpr std::array<int, 2> _fakeScore{30, 35};
  static constexpr std::array<float, 5> _timeDivide{0.2f, 0.3f, 0.45f, 0.7f, 0.9f};
  static constexpr std::array<int, 2> _fakeTime{10, 20};

  Localization::LocalizationSystem& _localizationSystem;
  Managers::LevelSettingsManager::ILevelSettingsProvider& _levelSettingsProvider;
  std::vector<std::string> _fakeUserList;
};

}  // namespace Game::UI::Windows::LeaderBoardWindow
