#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/WindowManager/DialogueWindowParams.h"
#include "kernel/WindowManager/IRefusingWindow.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Image;
}  // namespace UI
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::Systems::DialogueSystem {
class DialogueSystem;
struct DialogueNode;
}  // namespace Game::Systems::DialogueSystem
namespace Game::UI {
class GamepadIcon;
class IUIIconLocator;
}  // namespace Game::UI
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::DialogueWindow {

class DialogueText;

// Plays one story dialogue line by line: a background, a portrait on each side, the speaker's
// enlarged, and the speech bubble turned towards them. Next shows the following line and closes
// after the last; close ends it at once. The opener's callback runs when the fade-out has ended.
// An id the dialogues lack is logged, shows nothing and runs the callback, so the opener goes on.
class DialogueWindow final : public Engine::Component,
                             public IWindow,
                             public DI::IInitializable,
                             public IRefusingWindow {
 public:
  // Each button may be missing from the template.
  struct Parts {
    ::UI::Button* NextButton = nullptr;
    ::UI::Button* NextOnTextButton = nullptr;
    ::UI::Button* CloseButton = nullptr;
    ::UI::Image& LeftCharacter;
    ::UI::Image& RightCharacter;
    ::UI::Image& Background;
  };
  struct Collaborators {
    WindowManager& Windows;
    Systems::DialogueSystem::DialogueSystem& Dialogues;
    DialogueText& Text;
    DI::SignalBus& SignalBus;
    IUIIconLocator* IconLocator;  // may be null: the pictures stay as authored
    GamepadIcon* Gamepad;  // may be null
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    Engine::ILog& Log;
  };

  DialogueWindow();
  ~DialogueWindow() override;
  void Construct(const Parts& parts, const Collaborators& collaborators);

  // One DialogueWindowParams.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  bool WasShowRefused() const override { return _refused; }

  void OnNextClick();
  void OnCloseClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  // Moves the speakers' emphasis on.
  void Update() override;

  // The line on screen (none before the first showing and after a hide), and how many are left.
  const Systems::DialogueSystem::DialogueNode* CurrentNode() const { return _previousNode; }
  std::size_t LinesLeft() const { return _currentDialogue.size(); }

 private:
  void SetNode(const Systems::DialogueSystem::DialogueNode& node);
  void RequestSprite(::UI::Image& image, const std::string& name);
  // The speaker grows to 1.2 and the other goes back to 1 over 0.2 s, with the tweens' ease; an
  // emphasis still under way first ends where it was going.
  void Emphasize(bool rightSpeaks);
  // Runs the callback of the last showing, if it has not run yet.
  void RunPendingCallback();
  void EndHide();

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Systems::DialogueSystem::DialogueSystem* _dialogueSystem = nullptr;
  DialogueText* _dialogueText = nullptr;
  IUIIconLocator* _iconLocator = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  Engine::ILog* _log = nullptr;
  const Engine::ITime* _time = nullptr;
  ::UI::Button* _nextButton = nullptr;
  ::UI::Button* _nextOnTextButton = nullptr;
  ::UI::Button* _closeButton = nullptr;
  ::UI::Image* _leftCharacter = nullptr;
  ::UI::Image* _rightCharacter = nullptr;
  ::UI::Image* _background = nullptr;

  DialogueWindowParams _params;
  // The lines still to come; they point into the dialogues, which stay for the run.
  std::deque<const Systems::DialogueSystem::DialogueNode*> _currentDialogue;
  const Systems::DialogueSystem::DialogueNode* _previousNode = nullptr;
  // The callback of a showing that has been hidden, run at the end of its fade-out.
  std::function<void()> _pendingCallback;
  bool _refused = false;
  // The portraits' scales from and to, left then right, and the time since the emphasis began.
  Engine::Vec3 _emphasisFrom[2]{}, _emphasisTo[2]{};
  float _emphasisElapsed = 0;
  bool _emphasizing = false;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::DialogueWindow
