#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/GameManager/GameSettings.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "windows/LeaderBoardWindow/FakeData.h"
#include "windows/LeaderBoardWindow/LeaderBoardWindowParams.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace UI
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameSettingsProvider;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::LeaderBoardWindow {

enum class LeaderBoardSettings : int32_t { None = 0, RowCount = 5 };

// The local profiles' scores beside five made-up players: a general page of totals, then one page
// per level with the level's scores and, from the third level on, the times. The arrows and the
// bumpers page through every level and wrap around.
class LeaderBoardWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr int RowCount = static_cast<int>(LeaderBoardSettings::RowCount);
  static constexpr float FadeSeconds = 0.3f;
  static constexpr float TextFadeOutSeconds = 0.15f;

  struct Collaborators {
    WindowManager& Windows;
    Managers::SaveManager::ISaveManager& SaveManager;
    Localization::LocalizationSystem& Localization;
    Managers::GameManager::IGameSettingsProvider& GameSettings;
    Managers::LevelSettingsManager::ILevelSettingsProvider& LevelSettings;
    Managers::LevelCompletedManager::LevelCompletedManager& LevelCompleted;
    DI::SignalBus& Bus;
    GamepadIcon* Gamepad;
    const Configuration::GameVersion& Version;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  LeaderBoardWindow();
  ~LeaderBoardWindow() override;
  // Its template's parts: "Panel/CancelButton", "Panel/LeftButton", "Panel/RightButton",
  // "Panel/Header", "Panel/Description", and "Panel/Table" (with its own canvas group) holding
  // "ProfileHeader", "ScoreHeader", "TimeHeader" and the rows "Row0".."Row4", each with "Profile",
  // "Score" and "Time".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // Optional argument: a LeaderBoardWindowParams naming the page; anything else opens page 0.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void RoolLeftClick();
  void RoolRightClick();
  static std::string FormatTime(double seconds);
  // A score as it stands in the table: its digits up to 9999, thousands with three decimals above.
  static std::string FormatScore(int score);
  void TimeHeader(int key);

  // The page the window stands on, and the last page paging reaches before it wraps.
  int PageCounter() const { return _pageCounter; }
  int LastPage() const;
  ::UI::Text& Description() const { return *_description; }
  ::UI::Text& HeaderTime() const { return *_headerTime; }
  ::UI::Text& ProfileCell(int row) const { return *_profileColumn[row]; }
  ::UI::Text& ScoreCell(int row) const { return *_scoreColumn[row]; }
  ::UI::Text& TimeCell(int row) const { return *_timeColumn[row]; }
  ::UI::CanvasGroup& TextGroup() const { return *_textCanvasGroup; }
  ::UI::CanvasGroup& Group() const;
  FakeData& Fakes() { return *_fakeData; }

 private:
  void PageController(int pageNumber);
  void UpdatePage(int pageNumber);
  // The profiles' records read for the page being drawn, by name.
  struct LocalRecord;
  void ShowTable(const std::vector<LeaderBoardEntry>& table, int pageNumber, const std::vector<LocalRecord>& records);
  void ClearTable();
  void GoTo(int page);
  void FireInputWindows(bool open);

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::LevelSettingsManager::ILevelSettingsProvider* _levelSettingsProvider = nullptr;
  Managers::LevelCompletedManager::LevelCompletedManager* _levelCompletedManager = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  const Configuration::GameVersion* _version = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  ::UI::Button *_cancelButton = nullptr, *_roolLeftButton = nullptr, *_rootRightButton = nullptr;
  ::UI::CanvasGroup* _textCanvasGroup = nullptr;
  ::UI::Text *_headerLeaderBoard = nullptr, *_headerProfile = nullptr, *_headerScore = nullptr, *_headerTime = nullptr,
             *_description = nullptr;
  std::array<::UI::Text*, RowCount> _profileColumn{}, _scoreColumn{}, _timeColumn{};
  int _pageCounter = 0;
  std::shared_ptr<Managers::LevelSettingsManager::LevelSettings> _levelSettings;
  std::unique_ptr<FakeData> _fakeData;
  Managers::GameManager::GameSettings _gameSettings;
  // Answers of the level settings that come after the window is gone find this expired.
  std::shared_ptr<LeaderBoardWindow*> _alive;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::LeaderBoardWindow
