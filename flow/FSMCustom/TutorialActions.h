/*
 * Declares the actions that a level's tutorial machines run. All but the last three derive from
 * TutorialAction, which keeps the options array and gives its subclasses shared helpers for
 * reading a slot, opening the overlay and building its finish callback. Authored values sit in
 * public fields with defaults, while state that must last between hooks sits in private ones. Each
 * concrete action offers a static parameter table for its own type and does its work in OnEnter,
 * OnUpdate or OnExit. SetOption has to come before a hook that reads an option, because the array
 * is empty until then.
 */
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "flow/FSMCustom/Interfaces/ITutorialProvider.h"
#include "kernel/BonusManager/BonusType.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "kernel/SpellManager/ESpellType.h"
#include "platform/di/Subscription.h"
#include "platform/fsm/FsmAction.h"
#include "windows/TutorialWindow/TutorialWindow.h"

namespace Engine {
// GameObject is used below only through pointers, so this declaration is enough and the engine
// header stays out.
class GameObject;
}
namespace StateMachine {
class FsmActionRegistry;
}

// The actions the level's tutorial machines run: steps that open the tutorial overlay on a target,
// and steps that switch parts of play on or off while a tutorial explains them. Every text is a
// localisation key.
namespace Game::FSMCustom {

using EState = UI::Windows::TutorialWindow::TutorialWindow::EState;
using EArrowType = UI::Windows::TutorialWindow::ArrowTutorial::EArrowType;

// Name tables of the enumerations the actions are authored with.
const std::vector<std::pair<std::string_view, EState>>& StateNames();
// The names are string_views and own no text, so the characters they point to must live as long as
// the table, as string literals do.
const std::vector<std::pair<std::string_view, EArrowType>>& ArrowNames();

// An action that keeps the options the machine's FSMMap hands it.
class TutorialAction : public StateMachine::FsmAction, public Interfaces::ITutorialProvider {
 public:
  // Replaces the whole array. The elements are raw service pointers wrapped in std::any, so
  // copying them keeps no service alive; the services must outlast the action's use of them.
  void SetOption(const std::vector<std::any>& args) override { _args = args; }

 protected:
  // The slot is a TutorialOption index and the result can be null, because a level may lack the
  // service. OptionOf matches the stored pointer type exactly: a slot filled with a derived class
  // pointer reads as null when asked for its base, so the filling side and T must agree.
  template <typename T>
  T* Option(int slot) const;
  // Opens the tutorial overlay with the step's arguments; false (and nothing shown) without a window
  // manager or a registered tutorial window.
  bool ShowTutorial(std::vector<std::any> args);
  // The callback the overlay runs once the player has done what the step asks.
  std::function<void()> FinishCallback();
  // The object is on the map (carries a MapEntity): the window actions aim only at such objects.
  static bool IsMapEntity(const Engine::GameObject* object);

  std::vector<std::any> _args;
};

// ---- Steps that open the tutorial overlay -----------------------------------------------------------

class TutorialFSMProvider final : public TutorialAction {
 public:
  // Stays null when no target is authored, so OnEnter can be reached without one.
  Engine::GameObject* TargetGameObject = nullptr;
  EState Enum = EState::AnyClick;
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::DownRight;
  bool HaveEasyDiffcultyText = false;
  static const StateMachine::FsmParams<TutorialFSMProvider>& Params();
  void OnEnter() override;
};

// Carries the same fields as TutorialFSMProvider except HaveEasyDiffcultyText. The two share only
// the base class, so a field added to one does not reach the other.
class TutorialGoalFSMProvider final : public TutorialAction {
 public:
  Engine::GameObject* TargetGameObject = nullptr;
  EState Enum = EState::AnyClick;
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::DownRight;
  static const StateMachine::FsmParams<TutorialGoalFSMProvider>& Params();
  void OnEnter() override;
};

class TutorialHintAndResourceFSMProvider final : public TutorialAction {
 public:
  Engine::GameObject* TargetGameObject = nullptr;
  // Defaults to Resource, whereas the two steps above default to AnyClick, so leaving it
  // unauthored gives a different overlay state here.
  EState Enum = EState::Resource;
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::DownRight;
  static const StateMachine::FsmParams<TutorialHintAndResourceFSMProvider>& Params();
  void OnEnter() override;
};

// Has no EState field: IsTargetClick is the only authored switch, and each of the two targets has
// an arrow of its own.
class TutorialTwoObjectFSMProvider final : public TutorialAction {
 public:
  Engine::GameObject* FirstTargetGameObject = nullptr;
  Engine::GameObject* SecondTargetGameObject = nullptr;
  std::string FSMMessage;
  bool IsTargetClick = true;
  EArrowType FirstArrow = EArrowType::DownRight;
  EArrowType SecondArrow = EArrowType::DownRight;
  static const StateMachine::FsmParams<TutorialTwoObjectFSMProvider>& Params();
  void OnEnter() override;
};

// The reverse of TutorialTwoObjectFSMProvider: the overlay state is authored here and the arrows
// are not.
class TutorialTwoTargetFSMProvider final : public TutorialAction {
 public:
  Engine::GameObject* OneTargetGameObject = nullptr;
  Engine::GameObject* TwoTargetGameObject = nullptr;
  EState Enum = EState::AnyClick;
  std::string FSMMessage;
  static const StateMachine::FsmParams<TutorialTwoTargetFSMProvider>& Params();
  void OnEnter() override;
};

class TutorialDragAndDropFSMProvider final : public TutorialAction {
 public:
  Engine::GameObject* DropTargetGameObject = nullptr;
  std::string FSMMessage;
  static const StateMachine::FsmParams<TutorialDragAndDropFSMProvider>& Params();
  void OnEnter() override;
};

// Authored with a worker type instead of an object, so an object to point at has to be found when
// the step runs.
class TutorialWorkerFSMProvider final : public TutorialAction {
 public:
  Entities::Enums::EWorkerType WorkerType = Entities::Enums::EWorkerType::Worker;
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::DownRight;
  static const StateMachine::FsmParams<TutorialWorkerFSMProvider>& Params();
  void OnEnter() override;
};

class TutorialSpellFSMProvider final : public TutorialAction {
 public:
  Managers::SpellManager::ESpellType TargetSpell = Managers::SpellManager::ESpellType::BonusResources;
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::Right;
  EState Enum = EState::Bonus;
  static const StateMachine::FsmParams<TutorialSpellFSMProvider>& Params();
  void OnEnter() override;
  void OnUpdate() override;

 private:
  // Untyped and const, so it serves for comparing identity but cannot be called through without a
  // cast.
  const void* _button = nullptr;
  // The initialiser runs only at construction. If the same instance is entered again, it finds the
  // old value unless a hook has reset it.
  bool _shown = false;
};

class TutorialTapFSMProvider final : public TutorialAction {
 public:
  // The start value of _delay. It is shared by all instances and cannot be authored per step.
  static constexpr float Delay = 0.4f;
  std::string FSMMessage;
  static const StateMachine::FsmParams<TutorialTapFSMProvider>& Params();
  // Listens for the level's first resource tap from now on, before its state is active.
  void SetOption(const std::vector<std::any>& args) override;
  void OnEnter() override;
  void OnUpdate() override;

 private:
  // A member and not a local, since the listening that SetOption starts has to outlast that call
  // and reach into the active state.
  DI::Subscription _created;
  // Private run state, unlike the authored targets of the steps above, and null at first, so hooks
  // must cope with having no target yet.
  Engine::GameObject* _target = nullptr;
  // This instance's own copy, which can change while Delay stays constant.
  float _delay = Delay;
  bool _shown = false;
};

// The only action here that overrides OnExit. An effect added to OnEnter or OnUpdate that must not
// outlive the state has to be undone there.
class TutorialGuideFSMProvider final : public TutorialAction {
 public:
  std::string FSMMessage;
  EArrowType Arrow = EArrowType::DownRight;
  EState Enum = EState::EmptyClick;
  bool ShowArrow = false;
  bool LockGuideButton = false;
  static const StateMachine::FsmParams<TutorialGuideFSMProvider>& Params();
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

 private:
  // Being const, it leaves the action's own fields alone, though it may still change an object
  // reached through a pointer member.
  void SetGuideInteractable(bool flag) const;
  Engine::GameObject* _guideButton = nullptr;
  Engine::GameObject* _target = nullptr;
  // Kept apart from the authored Enum, as _arrow is from Arrow, so the values in use can differ
  // without overwriting the authored ones. The arrow defaults differ too: _arrow starts as Empty
  // and Arrow as DownRight.
  EState _state = EState::EmptyClick;
  EArrowType _arrow = EArrowType::Empty;
  bool _shown = false;
};

class OpenDialogue final : public TutorialAction {
 public:
  std::string DialogueId;
  static const StateMachine::FsmParams<OpenDialogue>& Params();
  void OnEnter() override;
};

// ---- Steps that decide what play allows while a tutorial runs ---------------------------------------

class GuideCheckGameVersionFSMProvider final : public TutorialAction {
 public:
  static const StateMachine::FsmParams<GuideCheckGameVersionFSMProvider>& Params();
  void OnUpdate() override;
};

class SendTutorialAnalyticsEvent final : public TutorialAction {
 public:
  // The numbers are written out, so reordering the names does not change the value each one stands
  // for.
  enum class EEventType { TutorialStart = 0, TutorialStep = 1, TutorialFinished = 2 };
  // By the format given for TutorialType, analytics level 3 with the id "level_12_intro" yields
  // "level_3_12", and an id without "level_" yields "level_3_0".
  std::string TutorialId;
  EEventType EventType = EEventType::TutorialStart;
  int StepIndex = 0;
  static const StateMachine::FsmParams<SendTutorialAnalyticsEvent>& Params();
  void OnUpdate() override;
  // "level_{analytics level}_{the id's part after "level_" and before the next "_", "0" without}".
  static std::string TutorialType(int analyticsLevel, const std::string& tutorialId);
};

class TutorialModeToggle final : public TutorialAction {
 public:
  bool Toggle = false;
  bool AllowCancel = false;
  bool AllowBonuses = false;
  // The only flag here that starts true: a step that authors nothing but Toggle carries pause
  // allowed, with cancel and bonuses not allowed.
  bool AllowPause = true;
  static const StateMachine::FsmParams<TutorialModeToggle>& Params();
  void OnUpdate() override;
};

class CancelToggle final : public TutorialAction {
 public:
  bool Toggle = false;
  static const StateMachine::FsmParams<CancelToggle>& Params();
  void OnUpdate() override;
};

class InputToggle final : public TutorialAction {
 public:
  bool Toggle = false;
  static const StateMachine::FsmParams<InputToggle>& Params();
  void OnUpdate() override;
};

// Acts in OnEnter, whereas InputToggle acts in OnUpdate, so the two take effect at different
// moments when one state holds both.
class InputBlockToggle final : public TutorialAction {
 public:
  bool Toggle = false;
  static const StateMachine::FsmParams<InputBlockToggle>& Params();
  void OnEnter() override;
};

class ShakeCamera final : public TutorialAction {
 public:
  float Time = 2;
  float Force = 0.1f;
  static const StateMachine::FsmParams<ShakeCamera>& Params();
  void OnEnter() override;
};

class ToggleUIElements final : public TutorialAction {
 public:
  bool ToggleCooldownBars = false;
  static const StateMachine::FsmParams<ToggleUIElements>& Params();
  void OnUpdate() override;
};

class BonusCountChange final : public TutorialAction {
 public:
  Managers::BonusManager::BonusType BonusType = Managers::BonusManager::BonusType::Acceleration;
  int Count = 0;
  static const StateMachine::FsmParams<BonusCountChange>& Params();
  void OnEnter() override;
};

class WaitResourcesForObject final : public TutorialAction {
 public:
  Engine::GameObject* GameObject = nullptr;
  static const StateMachine::FsmParams<WaitResourcesForObject>& Params();
  void OnEnter() override;
  void OnUpdate() override;

 private:
  // Typeless, so this header needs no consumer class. A cast back must name exactly the pointer
  // type that was stored; going through another base can give a wrong address.
  void* _consumer = nullptr;
};

// ---- Steps any machine may use: they take no options ------------------------------------------------

class ResetObjectProvider final : public StateMachine::FsmAction {
 public:
  Engine::GameObject* TargetGameObject = nullptr;
  static const StateMachine::FsmParams<ResetObjectProvider>& Params();
  void OnEnter() override;
  void OnUpdate() override;

 private:
  // The rule for _consumer holds here too: cast back only to the type that was stored.
  void* _provider = nullptr;
};

class ActivateInteractableObject final : public StateMachine::FsmAction {
 public:
  Engine::GameObject* TargetObject = nullptr;
  // True by default, unlike the Toggle fields above, which start false.
  bool Flag = true;
  static const StateMachine::FsmParams<ActivateInteractableObject>& Params();
  void OnEnter() override;
};

class FSMActivateMultipleGameObjects final : public StateMachine::FsmAction {
 public:
  // Empty by default, and its entries are raw pointers that this list does not keep alive.
  std::vector<Engine::GameObject*> Targets;
  static const StateMachine::FsmParams<FSMActivateMultipleGameObjects>& Params();
  void OnEnter() override;
};

// Makes every action above available to authored states, under its own name.
void RegisterTutorialActions(StateMachine::FsmActionRegistry& registry);

}  // namespace Game::FSMCustom
