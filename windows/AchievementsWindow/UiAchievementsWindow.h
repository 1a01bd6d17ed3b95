#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/di/Subscription.h"
#include "windows/AchievementsWindow/UIAchivementDisplaySlot.h"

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
class ScrollRect;
class Slider;
class Text;
}  // namespace UI
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
struct InputKeyUpSignal;
}  // namespace Game::Managers::InputManager::Signals
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::AchievementsWindow {

// The list of achievements with the active profile's progress: one row per achievement of the
// profile's record, made once at start-up, and "unlocked/total" with a bar. Every opening makes the
// rows show the profile active then. The list scrolls by touch and while the pad's Up or Down is
// held.
class UiAchievementsWindow final : public Engine::Component, public IWindow {
 public:
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float FadeOutSeconds = 0.2f;
  // The scroll position moves by this much every ScrollStepSeconds while Up or Down is held.
  static constexpr float ScrollSpeed = 0.01f;
  static constexpr float ScrollStepSeconds = 0.01f;
  // The edition with four chapters has no row for the fifth chapter's achievement.
  static constexpr const char* FifthChapterEvent = "chapter_5";

  struct Collaborators {
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    AchievementDisplay::UIAchivementDisplaySlot::Factory& SlotFactory;
    Managers::SaveManager::ISaveManager& SaveManager;
    Managers::AchievementManager::AchievementManager& Achievements;
    WindowManager& Windows;
    Managers::AsyncManager::AsyncManager& Async;
    GamepadIcon* Gamepad;
    const Configuration::GameVersion& Version;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  UiAchievementsWindow();
  ~UiAchievementsWindow() override;
  // Its template carries its canvas group and holds "Window/Header", "Window/CancelButton" with its
  // "Label", "Window/Progress" (the count), "Window/ProgressSlider" and "Window/ScrollView" (a
  // ScrollRect) with "Viewport/AchievementSlots", the rows' parent. Does not build the rows: that
  // is Initialize, once the achievement records have been read.
  void Construct(const Collaborators& c);
  // Deactivates and hides the window, builds the rows and writes the progress and the texts.
  void Initialize();

  // No arguments are read.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnInputUp(const Managers::InputManager::Signals::InputKeyUpSignal& signal);
  void OnCancelButton();

  const std::vector<AchievementDisplay::UIAchivementDisplaySlot*>& Slots() const { return _achivementDisplaySlots; }
  bool IsScrolling() const { return _isScrolling; }
  ::UI::Text& UnlockedText() const { return *_unlockedAchievements; }
  ::UI::Slider& ProgressSlider() const { return *_progressSlider; }
  ::UI::ScrollRect& Scroll() const { return *_scrollRect; }
  ::UI::Button& CancelButton() const { return *_cancelButton; }
  ::UI::Text& HeaderText() const { return *_headerText; }
  ::UI::Text& ButtonText() const { return *_buttonText; }
  Engine::GameObject& AchievementSlots() const { return *_achievementSlots; }

 private:
  void OnAchievementCreated();
  void SetProgressBar();
  void OnLocalize();
  void StartScrolling(float scrollSpeed);
  // The active profile's name ("" while there is none).
  std::string ProfileName() const;

  std::unique_ptr<WindowCommon> _common;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  AchievementDisplay::UIAchivementDisplaySlot::Factory* _factory = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::AchievementManager::AchievementManager* _achievementManager = nullptr;
  WindowManager* _windowManager = nullptr;
  Managers::AsyncManager::AsyncManager* _asyncManager = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  const Configuration::GameVersion* _version = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  ::UI::Text *_headerText = nullptr, *_buttonText = nullptr, *_unlockedAchievements = nullptr;
  ::UI::Slider* _progressSlider = nullptr;
  ::UI::Button* _cancelButton = nullptr;
  ::UI::ScrollRect* _scrollRect = nullptr;
  Engine::GameObject* _achievementSlots = nullptr;
  std::vector<AchievementDisplay::UIAchivementDisplaySlot*> _achivementDisplaySlots;
  bool _isScrolling = false;
  // The scroll routines run on the async manager, which outlives the window: they stop once this
  // has gone with it.
  std::shared_ptr<UiAchievementsWindow*> _alive;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Windows::AchievementsWindow
