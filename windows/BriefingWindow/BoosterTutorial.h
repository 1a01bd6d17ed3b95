#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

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
class RectTransform;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::UI {
class IBoosterTutorialSlot;
}

namespace Game::UI::Windows::BriefingWindow {

// An overlay on the briefing that points at one booster slot and explains the boosters; it goes
// when the player continues or picks that booster.
class BoosterTutorial final : public Engine::Component {
 public:
  struct Collaborators {
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Managers::AsyncManager::AsyncManager& Async;
    Analytics::IGameAnalyticsGroup* Analytics = nullptr;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };
  BoosterTutorial();
  ~BoosterTutorial() override;

  // Its parts: "ContinueButton" (a button) with its text "ContinueText", "Background" (a rect
  // transform) with the text "TutorialText", and "Arrow". Ends hidden.
  void Construct(const Collaborators& collaborators);

  // Points at `slot` from the next frame on.
  void Show(IBoosterTutorialSlot& slot);
  void Hide();
  void Localize();

  Engine::GameObject& Arrow() const { return *_arrow; }
  Engine::GameObject& Background() const;
  ::UI::Button& ContinueButton() const { return *_continueButton; }
  ::UI::Text& TutorialText() const { return *_tutorialText; }
  ::UI::Text& ContinueText() const { return *_continueText; }
  bool IsPointing() const { return _arrowSequence.IsActive(); }

 private:
  Engine::Routine PointAt(IBoosterTutorialSlot& slot, Engine::Handle<Engine::Component> self);

  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::AsyncManager::AsyncManager* _asyncManager = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  const Engine::ITime* _time = nullptr;
  ::UI::Button* _continueButton = nullptr;
  ::UI::Text* _continueText = nullptr;
  ::UI::Text* _tutorialText = nullptr;
  ::UI::RectTransform* _background = nullptr;
  Engine::GameObject* _arrow = nullptr;
  Engine::Vec3 _initPos;
  double _spentTime = 0;
  IBoosterTutorialSlot* _slot = nullptr;
  Tween::Sequence _arrowSequence;
  Engine::RoutineHandle _routine;
  Engine::Subscription _continueListener;
  DI::Subscription _localizationChanged;
};

}  // namespace Game::UI::Windows::BriefingWindow
