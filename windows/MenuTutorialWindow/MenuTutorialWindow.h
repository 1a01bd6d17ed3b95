#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "kernel/WindowManager/IRefusingWindow.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
class ILog;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI::Windows {
class WindowCommon;
class IWindowManager;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::MenuTutorialWindow {

class ITutorialObject;

// Teaches a menu widget once per profile: the widget is lifted into the window above its dark
// layer, a text explains it and an arrow bobs toward it until the close button puts it back. The
// map's play button hides meanwhile. A tutorial the profile has already seen is refused: nothing
// shows, and the window manager lists nothing open for it.
class MenuTutorialWindow final : public Engine::Component,
                                 public IWindow,
                                 public IRefusingWindow,
                                 public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.menututorial.";
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float ArrowOutSeconds = 0.667f;
  static constexpr float ArrowBackSeconds = 1;
  static constexpr float ArrowReach = 20;

  struct Collaborators {
    Windows::WindowManager& WindowManager;
    Localization::LocalizationSystem& LocalizationSystem;
    DI::SignalBus& SignalBus;
    Analytics::IGameAnalyticsGroup* GameAnalyticsGroup;
    Managers::SaveManager::ISaveManager& SaveManager;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  MenuTutorialWindow();
  ~MenuTutorialWindow() override;
  // Its template's parts: "Panel/Text", "Panel/CloseButton" with its "Label", "Arrow", "Panel"
  // (the arrow's resting place) and "Safe" (where the widget is lifted to).
  void Construct(const Collaborators& c);
  void Initialize() override;

  // [0] the tutorial's id (its text's key, and what the profile remembers), [1] the widget, an
  // ITutorialObject*; std::invalid_argument when either is missing.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  bool WasShowRefused() const override { return _refused; }

  void OnCloseClick();

  const ::UI::Text& TutorialText() const { return *_tutorialText; }
  Engine::GameObject& Arrow() const { return *_arrow; }
  Engine::GameObject& Content() const { return *_content; }
  Engine::GameObject& SafeTransform() const { return *_safeTransform; }

 private:
  void OnLocalize();
  void StartArrowLoop();

  std::unique_ptr<WindowCommon> _common;
  IWindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  Engine::ILog* _log = nullptr;
  ::UI::Text* _tutorialText = nullptr;
  ::UI::Button* _closeButton = nullptr;
  ::UI::Text* _closeText = nullptr;
  Engine::GameObject* _arrow = nullptr;
  Engine::GameObject* _content = nullptr;
  Engine::GameObject* _safeTransform = nullptr;
  ITutorialObject* _tutorialObject = nullptr;
  Tween::Sequence _sequence;
  bool _refused = false;
  DI::Subscription _localized;
};

}  // namespace Game::UI::Windows::MenuTutorialWindow
