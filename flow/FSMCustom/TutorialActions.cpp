/*
 * Implements the actions that tutorial state machines run: they open tutorial windows, switch
 * parts of the input and interface, wait for game conditions and report analytics. An action's
 * Params table ties names in scene data to its fields, and its services come from the slot array
 * delivered through SetOption, which has to happen before the state is entered. Window actions
 * build a positional argument list with WindowArgs, pass it to ShowTutorial and leave Finish to
 * the window's callback. The toggles instead call Finish first and then do their work, so a
 * missing service does not hold up the machine.
 */
#include "flow/FSMCustom/TutorialActions.h"

#include "flow/FSMCustom/TutorialOptions.h"
#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "frame/Input/Signals/InputToggleSignal.h"
#include "hud/CooldownBar/CooldownBarManager.h"
#include "hud/RecArrows/LevelRecButton.h"
#include "hud/RecArrows/RecArrowAnimation.h"
#include "hud/UIGoalDisplay/UIGoalDisplay.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/Signals/ToggleBonusSlotSignal.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/SpellManager/IUISpellButton.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/UIGamePauseButton/Signals/UIGamePauseButtonToggleSignal.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "kernel/WindowManager/DialogueWindowParams.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Interactable/StateController.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "objects/WorkerBuilding/IFastResetProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/fsm/Fsm.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "states/BaseState/BaseState.h"
#include "windows/DialogueWindow/DialogueWindow.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::FSMCustom {

using StateMachine::FsmParams;
using UI::Windows::IWindowManager;
using UI::Windows::TutorialWindow::TutorialWindow;
using EWorkerType = Entities::Enums::EWorkerType;
using ESpellType = Managers::SpellManager::ESpellType;
using BonusType = Managers::BonusManager::BonusType;

// Pairs the text used in scene data with the tutorial states; Params tables that have an Enum
// field pass this list along so that the text can be turned into a value. The list is built on the
// first call and shared afterwards, so the returned reference stays valid while the program runs.
const std::vector<std::pair<std::string_view, EState>>& StateNames() {
  static const std::vector<std::pair<std::string_view, EState>> names{
      {"TargetClick", EState::TargetClick},
      {"AnyClick", EState::AnyClick},
      {"Bonus", EState::Bonus},
      {"GuideClick", EState::GuideClick},
      {"TimeBar", EState::TimeBar},
      {"Goal", EState::Goal},
      {"Resource", EState::Resource},
      {"None", EState::None},
      {"GoalAnyClick", EState::GoalAnyClick},
      {"TwoObjectTargetClick", EState::TwoObjectTargetClick},
      {"TwoObjectAnyClick", EState::TwoObjectAnyClick},
      {"DragAndDrop", EState::DragAndDrop},
      {"EmptyClick", EState::EmptyClick},
      {"BonusEmptyClick", EState::BonusEmptyClick}};
  return names;
}

// Arrow directions by name. Empty is a choice of its own, which TutorialGuideFSMProvider uses when
// the animated arrow object is itself the target.
const std::vector<std::pair<std::string_view, EArrowType>>& ArrowNames() {
  static const std::vector<std::pair<std::string_view, EArrowType>> names{
      {"Down", EArrowType::Down}, {"DownRight", EArrowType::DownRight}, {"Right", EArrowType::Right},
      {"UpRight", EArrowType::UpRight}, {"Up", EArrowType::Up}, {"Empty", EArrowType::Empty}};
  return names;
}

namespace {

// Worker names for the WorkerType field of TutorialWorkerFSMProvider. A further enumerator needs a
// row here before scene data can select it by name.
const std::vector<std::pair<std::string_view, EWorkerType>>& WorkerNames() {
  static const std::vector<std::pair<std::string_view, EWorkerType>> names{
      {"Worker", EWorkerType::Worker},
      {"MainHero", EWorkerType::MainHero},
      {"MainHeroZarozido", EWorkerType::MainHeroZarozido},
      {"DinosaurHungry", EWorkerType::DinosaurHungry},
      {"Player", EWorkerType::Player},
      {"DroppableWorker", EWorkerType::DroppableWorker},
      {"Cloud", EWorkerType::Cloud},
      {"Villager", EWorkerType::Villager},
      {"Zarozido", EWorkerType::Zarozido}};
  return names;
}

// Spell names for the TargetSpell field of TutorialSpellFSMProvider.
const std::vector<std::pair<std::string_view, ESpellType>>& SpellNames() {
  static const std::vector<std::pair<std::string_view, ESpellType>> names{
      {"Acceleration", ESpellType::Acceleration},
      {"AdditionalResources", ESpellType::AdditionalResources},
      {"AdditionalWorker", ESpellType::AdditionalWorker},
      {"BonusResources", ESpellType::BonusResources}};
  return names;
}

// Bonus names for the BonusType field of BonusCountChange. TutorialModeToggle does not use this
// table, as it names the hammer directly in code.
const std::vector<std::pair<std::string_view, BonusType>>& BonusNames() {
  static const std::vector<std::pair<std::string_view, BonusType>> names{
      {"Acceleration", BonusType::Acceleration},
      {"QuickResourceRecovery", BonusType::QuickResourceRecovery},
      {"MultifunctionalHammer", BonusType::MultifunctionalHammer},
      {"CancelTask", BonusType::CancelTask}};
  return names;
}

// Sends a signal if there is a bus and the signal's type is declared on it, and otherwise does
// nothing, so callers can pass the possibly null result of Option straight in. S is deduced from
// the argument: the type of the object passed decides which signal is checked and sent.
template <typename S>
void FireIfDeclared(DI::SignalBus* bus, S signal) {
  if (bus && bus->IsDeclared<S>()) bus->Fire(signal);
}

// Reaches the log through the machine's object and its world, so the action has to belong to a
// machine before this is called.
Engine::ILog* LogOf(const StateMachine::FsmAction& action) { return &action.Machine().GetGameObject().GetWorld().Log(); }

// The tutorial window's arguments: [message, state, target, arrow, callback] and what the state adds.
std::vector<std::any> WindowArgs(const std::string& message, EState state, Engine::GameObject* target, EArrowType arrow,
                                 std::function<void()> callback) {
  // The order is the contract with the window: indices 0 to 4 are fixed, and what a state appends
  // starts at index 5. A null target is still stored as a GameObject pointer, because the
  // parameter's type decides what std::any holds.
  return {std::any(message), std::any(state), std::any(target), std::any(arrow), std::any(std::move(callback))};
}

// Frame time by the clock of the machine's own world; TutorialTapFSMProvider counts its delay down
// with it.
float FrameTime(const StateMachine::FsmAction& action) {
  return action.Machine().GetGameObject().GetWorld().Time().DeltaTime();
}

}  // namespace

// Reads one service from the array that SetOption delivered. T has to name the type just as FSMMap
// stored it, const included, because std::any does not convert between pointer types. The result
// can be null, so callers test it. As the template is defined in this source file, actions
// implemented elsewhere cannot instantiate it from the header.
template <typename T>
T* TutorialAction::Option(int slot) const {
  return OptionOf<T>(_args, slot);
}

// Opens the tutorial window with a finished argument list and tells whether that worked. Without a
// window manager it returns false and logs nothing; a std::runtime_error thrown while showing is
// logged under the action's type name and also gives false. Other exceptions travel on to the
// caller. Neither failure calls Finish, so the action stays unfinished.
bool TutorialAction::ShowTutorial(std::vector<std::any> args) {
  auto* windows = Option<IWindowManager>(WindowManagerSlot);
  if (!windows) return false;
  try {
    windows->Show<TutorialWindow>(std::move(args));
  } catch (const std::runtime_error& e) {
    if (auto* log = LogOf(*this)) log->Error("Tutorial step " + TypeName() + ": " + e.what());
    return false;
  }
  return true;
}

// The callback holds a bare pointer to this action, so the action has to outlive whatever window
// or dialogue may still call it.
std::function<void()> TutorialAction::FinishCallback() {
  return [this] { Finish(); };
}

// Tests whether an object can serve as a window's main target, which takes a MapEntity component.
// Null gives false, so callers can pass an unset target, but they need a null test of their own to
// tell an unset target from an unsuitable one.
bool TutorialAction::IsMapEntity(const Engine::GameObject* object) {
  return object && object->Get<Entities::MapEntity>() != nullptr;
}

// ---- TutorialFSMProvider ----------------------------------------------------------------------------

const FsmParams<TutorialFSMProvider>& TutorialFSMProvider::Params() {
  // Pairs each name in scene data with the member it fills; enum members also bring the table that
  // translates their text. The other Params functions follow the same pattern. Changing a string
  // here means changing the scene data that uses it.
  static const FsmParams<TutorialFSMProvider> params{
      {"TargetGameObject", &TutorialFSMProvider::TargetGameObject},
      {"Enum", &TutorialFSMProvider::Enum, StateNames()},
      {"FSMMessage", &TutorialFSMProvider::FSMMessage},
      {"Arrow", &TutorialFSMProvider::Arrow, ArrowNames()},
      {"HaveEasyDiffcultyText", &TutorialFSMProvider::HaveEasyDiffcultyText}};
  return params;
}

// With a suitable target the window points at it; without one it opens just for the states listed
// at the end. A target that is set but has no MapEntity opens nothing, and neither does an unset
// target in a state such as TargetClick.
void TutorialFSMProvider::OnEnter() {
  // The key is made on every entry: a second entry asks for one "Easy", never two.
  std::string message = FSMMessage;
  // On the Relax difficulty the message key gains a suffix, so "Intro" becomes "IntroEasy". If
  // there is no save manager or no active storage, the plain key is used.
  if (HaveEasyDiffcultyText)
    if (auto* saves = Option<Managers::SaveManager::ISaveManager>(SaveManagerSlot))
      if (auto* storage = saves->GetActiveStorage())
        if (storage->GetGameDifficulty() == Managers::GameManager::EGameDifficulty::Relax) message += "Easy";
  if (IsMapEntity(TargetGameObject)) {
    ShowTutorial(WindowArgs(message, Enum, TargetGameObject, Arrow, FinishCallback()));
    return;
  }
  // These three states can be shown without a level object, so the window gets a null target. The
  // null test keeps out targets that are set but failed the check above.
  if (!TargetGameObject && (Enum == EState::Bonus || Enum == EState::TimeBar || Enum == EState::BonusEmptyClick))
    ShowTutorial(WindowArgs(message, Enum, nullptr, Arrow, FinishCallback()));
}

// ---- TutorialGoalFSMProvider ------------------------------------------------------------------------

const FsmParams<TutorialGoalFSMProvider>& TutorialGoalFSMProvider::Params() {
  static const FsmParams<TutorialGoalFSMProvider> params{
      {"TargetGameObject", &TutorialGoalFSMProvider::TargetGameObject},
      {"Enum", &TutorialGoalFSMProvider::Enum, StateNames()},
      {"FSMMessage", &TutorialGoalFSMProvider::FSMMessage},
      {"Arrow", &TutorialGoalFSMProvider::Arrow, ArrowNames()}};
  return params;
}

// Extends the plain step with a second pointer at the goal display: the target's goal tag selects
// the icon whose position is sent along. If the goal display is missing, or the target is no
// IGoalTarget, no window opens, since there would be no icon to point at.
void TutorialGoalFSMProvider::OnEnter() {
  if (IsMapEntity(TargetGameObject)) {
    auto* goals = Option<UI::UIGoalDisplay>(GoalDisplaySlot);
    auto* target = TargetGameObject->Get<Managers::GoalManager::IGoalTarget>();
    if (!goals || !target) return;
    const Engine::Vec3 icon = goals->GetGoalIconPosition(target->GetGoalTag());
    auto args = WindowArgs(FSMMessage, Enum, TargetGameObject, Arrow, FinishCallback());
    // The icon's place goes to index 5 and its arrow to index 6. Depth is dropped: an icon at (3,
    // 5, 7) is passed as (3, 5, 0).
    args.emplace_back(Engine::Vec3{icon.x, icon.y, 0});
    args.emplace_back(EArrowType::DownRight);
    ShowTutorial(std::move(args));
    return;
  }
  // Without a target there is no goal tag to look up, so the window gets just the five base
  // arguments.
  if (!TargetGameObject && (Enum == EState::Bonus || Enum == EState::TimeBar || Enum == EState::BonusEmptyClick))
    ShowTutorial(WindowArgs(FSMMessage, Enum, nullptr, Arrow, FinishCallback()));
}

// ---- TutorialHintAndResourceFSMProvider -------------------------------------------------------------

const FsmParams<TutorialHintAndResourceFSMProvider>& TutorialHintAndResourceFSMProvider::Params() {
  static const FsmParams<TutorialHintAndResourceFSMProvider> params{
      {"TargetGameObject", &TutorialHintAndResourceFSMProvider::TargetGameObject},
      {"Enum", &TutorialHintAndResourceFSMProvider::Enum, StateNames()},
      {"FSMMessage", &TutorialHintAndResourceFSMProvider::FSMMessage},
      {"Arrow", &TutorialHintAndResourceFSMProvider::Arrow, ArrowNames()}};
  return params;
}

// Points at an object and at the display of a resource it requires. It acts only in the Resource
// state and with a map entity as target; each lookup that fails on the way ends the method before
// a window is opened.
void TutorialHintAndResourceFSMProvider::OnEnter() {
  if (!IsMapEntity(TargetGameObject) || Enum != EState::Resource) return;
  auto* display = Option<UI::UIResourceDisplay>(ResourceDisplaySlot);
  auto* target = TargetGameObject->Get<Managers::TaskManager::ITaskTarget>();
  if (!display || !target) return;
  // Only the first entry of the requirement decides the icon: a target that needs two kinds of
  // resource gets the icon of the one listed first. An empty requirement leaves nothing to point
  // at.
  const auto stacks = target->GetRequireResourceStack();
  if (stacks.empty()) return;
  auto* slot = display->GetResourceIcon(stacks.front().ResourceType);
  if (!slot) return;
  // The slot is shown for this step and hidden again by the window's callback, which captures the
  // pointer, so the slot has to stay valid until then.
  slot->VisibleSlot();
  const Engine::Vec3 where = display->GetResourceIconPosition(stacks.front().ResourceType);
  auto args = WindowArgs(FSMMessage, EState::Resource, TargetGameObject, Arrow, [this, slot] {
    Finish();
    slot->UnvisibleSlot();
  });
  // Index 5 is the icon's position. Unlike the goal step, no second arrow follows it.
  args.emplace_back(where);
  ShowTutorial(std::move(args));
}

// ---- TutorialTwoObjectFSMProvider -------------------------------------------------------------------

const FsmParams<TutorialTwoObjectFSMProvider>& TutorialTwoObjectFSMProvider::Params() {
  static const FsmParams<TutorialTwoObjectFSMProvider> params{
      {"FirstTargetGameObject", &TutorialTwoObjectFSMProvider::FirstTargetGameObject},
      {"SecondTargetGameObject", &TutorialTwoObjectFSMProvider::SecondTargetGameObject},
      {"FSMMessage", &TutorialTwoObjectFSMProvider::FSMMessage},
      {"IsTargetClick", &TutorialTwoObjectFSMProvider::IsTargetClick},
      {"FirstArrow", &TutorialTwoObjectFSMProvider::FirstArrow, ArrowNames()},
      {"SecondArrow", &TutorialTwoObjectFSMProvider::SecondArrow, ArrowNames()}};
  return params;
}

// Directs the player to two objects in one window. IsTargetClick chooses between the two states
// made for this, so scene data has no Enum field here.
void TutorialTwoObjectFSMProvider::OnEnter() {
  if (!IsMapEntity(FirstTargetGameObject)) return;
  auto args = WindowArgs(FSMMessage, IsTargetClick ? EState::TwoObjectTargetClick : EState::TwoObjectAnyClick,
                         FirstTargetGameObject, FirstArrow, FinishCallback());
  // The second object is passed without a check, at index 5 with its arrow at index 6; if it is
  // unset, the window receives null there.
  args.emplace_back(SecondTargetGameObject);
  args.emplace_back(SecondArrow);
  ShowTutorial(std::move(args));
}

// ---- TutorialTwoTargetFSMProvider -------------------------------------------------------------------

const FsmParams<TutorialTwoTargetFSMProvider>& TutorialTwoTargetFSMProvider::Params() {
  static const FsmParams<TutorialTwoTargetFSMProvider> params{
      {"OneTargetGameObject", &TutorialTwoTargetFSMProvider::OneTargetGameObject},
      {"TwoTargetGameObject", &TutorialTwoTargetFSMProvider::TwoTargetGameObject},
      {"Enum", &TutorialTwoTargetFSMProvider::Enum, StateNames()},
      {"FSMMessage", &TutorialTwoTargetFSMProvider::FSMMessage}};
  return params;
}

// Both objects have to be set, but only the first has to be a map entity, because the second
// contributes nothing except its position.
void TutorialTwoTargetFSMProvider::OnEnter() {
  if (!OneTargetGameObject || !TwoTargetGameObject || !IsMapEntity(OneTargetGameObject)) return;
  auto args = WindowArgs(FSMMessage, Enum, OneTargetGameObject, EArrowType::DownRight, FinishCallback());
  // Index 5 holds a position here, where TutorialTwoObjectFSMProvider puts an object. It is read
  // once on entry, so a later move of the second object does not reach the window.
  args.emplace_back(TwoTargetGameObject->Position());
  args.emplace_back(EArrowType::DownRight);
  ShowTutorial(std::move(args));
}

// ---- TutorialDragAndDropFSMProvider -----------------------------------------------------------------

const FsmParams<TutorialDragAndDropFSMProvider>& TutorialDragAndDropFSMProvider::Params() {
  static const FsmParams<TutorialDragAndDropFSMProvider> params{
      {"DropTargetGameObject", &TutorialDragAndDropFSMProvider::DropTargetGameObject},
      {"FSMMessage", &TutorialDragAndDropFSMProvider::FSMMessage}};
  return params;
}

// Opens the drag and drop step: the drop target is the main object, and the droppable worker,
// looked up by type in the worker manager, is added as the second one.
void TutorialDragAndDropFSMProvider::OnEnter() {
  if (!IsMapEntity(DropTargetGameObject)) return;
  auto* workers = Option<Managers::WorkerManager::WorkerManager>(WorkerManagerSlot);
  auto* worker = workers ? workers->GetWorker(EWorkerType::DroppableWorker) : nullptr;
  auto args = WindowArgs(FSMMessage, EState::DragAndDrop, DropTargetGameObject, EArrowType::DownRight, FinishCallback());
  // The window opens even if no such worker is found. The cast keeps the null a GameObject
  // pointer, so index 5 has the same type inside std::any either way.
  args.emplace_back(worker ? &worker->GetSceneObject() : static_cast<Engine::GameObject*>(nullptr));
  args.emplace_back(EArrowType::DownRight);
  ShowTutorial(std::move(args));
}

// ---- TutorialWorkerFSMProvider ----------------------------------------------------------------------

const FsmParams<TutorialWorkerFSMProvider>& TutorialWorkerFSMProvider::Params() {
  static const FsmParams<TutorialWorkerFSMProvider> params{
      {"WorkerType", &TutorialWorkerFSMProvider::WorkerType, WorkerNames()},
      {"FSMMessage", &TutorialWorkerFSMProvider::FSMMessage},
      {"Arrow", &TutorialWorkerFSMProvider::Arrow, ArrowNames()}};
  return params;
}

// Looks the worker up on entry, because scene data names a type and not an object. A missing
// manager and a missing worker both give a null target; the window is still requested, in the
// TargetClick state, and the log entry shows the object's path or "none".
void TutorialWorkerFSMProvider::OnEnter() {
  auto* workers = Option<Managers::WorkerManager::WorkerManager>(WorkerManagerSlot);
  auto* worker = workers ? workers->GetWorker(WorkerType) : nullptr;
  Engine::GameObject* object = worker ? &worker->GetSceneObject() : nullptr;
  if (auto* log = LogOf(*this))
    log->Info("Tutorial worker " + Entities::Enums::ToString(WorkerType) + ": " + (object ? object->Path() : "none"));
  ShowTutorial(WindowArgs(FSMMessage, EState::TargetClick, object, Arrow, FinishCallback()));
}

// ---- TutorialSpellFSMProvider -----------------------------------------------------------------------

const FsmParams<TutorialSpellFSMProvider>& TutorialSpellFSMProvider::Params() {
  static const FsmParams<TutorialSpellFSMProvider> params{
      {"TargetSpell", &TutorialSpellFSMProvider::TargetSpell, SpellNames()},
      {"FSMMessage", &TutorialSpellFSMProvider::FSMMessage},
      {"Arrow", &TutorialSpellFSMProvider::Arrow, ArrowNames()},
      {"Enum", &TutorialSpellFSMProvider::Enum, StateNames()}};
  return params;
}

// Only finds the button and rearms the step; the window waits for OnUpdate, since the spell may
// not be available yet on entry. Clearing _shown lets a second entry show the window again.
void TutorialSpellFSMProvider::OnEnter() {
  _shown = false;
  auto* bar = Option<UI::UISpellBar>(SpellBarSlot);
  _button = bar ? bar->GetSpellButton(TargetSpell) : nullptr;
}

// Checks on each update whether the button has become available and then opens the window once.
// Without a spell bar or a matching button nothing is shown, and the action does not finish by
// itself.
void TutorialSpellFSMProvider::OnUpdate() {
  auto* button = static_cast<const UI::IUISpellButton*>(_button);
  if (_shown || !button || !button->IsAviability()) return;
  ::UI::RectTransform* rect = button->GetRectTransform();
  // Set before the window is requested, so that there is one attempt per entry; a failed one is
  // not repeated and logged again on each update.
  _shown = true;
  ShowTutorial(WindowArgs(FSMMessage, Enum, rect ? &rect->GetGameObject() : nullptr, Arrow, FinishCallback()));
}

// ---- TutorialTapFSMProvider -------------------------------------------------------------------------

const FsmParams<TutorialTapFSMProvider>& TutorialTapFSMProvider::Params() {
  static const FsmParams<TutorialTapFSMProvider> params{{"FSMMessage", &TutorialTapFSMProvider::FSMMessage}};
  return params;
}

// Subscribes when the services arrive and not on entry, so a tap created before the state is
// reached is still noticed. The base call has to come first, because Option reads the array that
// it takes over.
void TutorialTapFSMProvider::SetOption(const std::vector<std::any>& args) {
  TutorialAction::SetOption(args);
  auto* bus = Option<DI::SignalBus>(SignalBusSlot);
  using Created = Entities::Interactable::Signals::InteractableCreatedSignal;
  if (!bus || !bus->IsDeclared<Created>()) return;
  _created = bus->Subscribe<Created>([this](const Created& signal) {
    // The signal reports interactables of other kinds too. Those fail this cast and are ignored,
    // and the wait goes on.
    auto* tap = dynamic_cast<Entities::Interactable::ResourceTap*>(signal.InteractableTarget);
    if (!tap) return;
    _target = &tap->GetGameObject();
    // The delay is loaded when the tap appears, but it runs down only in OnUpdate, so time spent
    // before the state is entered does not count.
    _delay = Delay;
    _created = {};
  });
}

// Target and remaining delay are kept between entries: once the delay has run out, a later entry
// shows the window on its first update.
void TutorialTapFSMProvider::OnEnter() { _shown = false; }

void TutorialTapFSMProvider::OnUpdate() {
  if (_shown || !_target) return;
  // With a Delay of 0.5 and frames of 0.2, the rest goes 0.3, 0.1, -0.1, so the window opens on
  // the third update. The count starts only once a tap is known, because of the check above.
  _delay -= FrameTime(*this);
  if (_delay > 0) return;
  _shown = true;
  ShowTutorial(WindowArgs(FSMMessage, EState::TargetClick, _target, EArrowType::DownRight, FinishCallback()));
}

// ---- TutorialGuideFSMProvider -----------------------------------------------------------------------

const FsmParams<TutorialGuideFSMProvider>& TutorialGuideFSMProvider::Params() {
  static const FsmParams<TutorialGuideFSMProvider> params{
      {"FSMMessage", &TutorialGuideFSMProvider::FSMMessage},
      {"Arrow", &TutorialGuideFSMProvider::Arrow, ArrowNames()},
      {"Enum", &TutorialGuideFSMProvider::Enum, StateNames()},
      {"ShowArrow", &TutorialGuideFSMProvider::ShowArrow},
      {"LockGuideButton", &TutorialGuideFSMProvider::LockGuideButton}};
  return params;
}

// Looks the button up afresh from the stored object on each call. If the object, its
// LevelRecButton or the button inside is missing, the call has no effect, so OnExit can use it
// without checks.
void TutorialGuideFSMProvider::SetGuideInteractable(bool flag) const {
  if (!_guideButton) return;
  if (auto* toggle = _guideButton->Get<UI::RecArrows::LevelRecButton>())
    if (::UI::Button* button = toggle->GetButton()) button->SetInteractable(flag);
}

// Finds the guide button and the animated arrow in the world, then picks target, state and arrow
// for OnUpdate. All of this is worked out again on each entry, so nothing from an earlier one is
// reused.
void TutorialGuideFSMProvider::OnEnter() {
  _shown = false;
  _target = nullptr;
  Engine::World& world = Machine().GetGameObject().GetWorld();
  auto* toggle = world.FindFirst<UI::RecArrows::LevelRecButton>();
  auto* arrow = world.FindFirst<UI::RecArrows::RecArrowAnimation>(true);
  _guideButton = toggle ? &toggle->GetGameObject() : nullptr;
  // ShowArrow selects between two steps: the animated arrow as target, with an empty click and no
  // arrow direction, or the guide button itself, with a guide click and an arrow from the upper
  // right set. Only the first step can lock the button, since the second one is about clicking it.
  if (ShowArrow) {
    _state = EState::EmptyClick;
    _arrow = EArrowType::Empty;
    _target = arrow ? &arrow->GetGameObject() : nullptr;
    SetGuideInteractable(!LockGuideButton);
  } else {
    _state = EState::GuideClick;
    _arrow = EArrowType::UpRight;
    _target = _guideButton;
  }
}

// Opens the window on the first update after entry. If OnEnter found no target, nothing is shown,
// and later updates do not search again.
void TutorialGuideFSMProvider::OnUpdate() {
  if (_shown || !_target) return;
  _shown = true;
  ShowTutorial(WindowArgs(FSMMessage, _state, _target, _arrow, FinishCallback()));
}

// Makes the button usable again whichever step was chosen, so a lock set by OnEnter does not
// outlast the state. It also enables a button that this action had not locked.
void TutorialGuideFSMProvider::OnExit() { SetGuideInteractable(true); }

// ---- OpenDialogue -----------------------------------------------------------------------------------

const FsmParams<OpenDialogue>& OpenDialogue::Params() {
  static const FsmParams<OpenDialogue> params{{"DialogueId", &OpenDialogue::DialogueId}};
  return params;
}

// Opens a dialogue by its id and finishes when the dialogue calls the callback in its parameters.
// Without a window manager, or after a std::runtime_error, which is logged with the id, Finish is
// not called here.
void OpenDialogue::OnEnter() {
  auto* windows = Option<IWindowManager>(WindowManagerSlot);
  if (!windows) return;
  UI::Windows::DialogueWindow::DialogueWindowParams params{DialogueId, FinishCallback()};
  try {
    windows->Show<UI::Windows::DialogueWindow::DialogueWindow>({std::any(params)});
  } catch (const std::runtime_error& e) {
    if (auto* log = LogOf(*this)) log->Error("Tutorial dialogue " + DialogueId + ": " + e.what());
  }
}

// ---- GuideCheckGameVersionFSMProvider ---------------------------------------------------------------

const FsmParams<GuideCheckGameVersionFSMProvider>& GuideCheckGameVersionFSMProvider::Params() {
  static const FsmParams<GuideCheckGameVersionFSMProvider> params{};
  return params;
}

// Branches the machine by build type: it sends one of two events and never calls Finish, so the
// state has to have transitions for both. While the state stays active, each further update sends
// the event again.
void GuideCheckGameVersionFSMProvider::OnUpdate() {
  auto* version = Option<const Configuration::GameVersion>(GameVersionSlot);
  // A missing version counts as any other build type, so the guide tutorial is then played and not
  // skipped.
  const bool dalvo = version && version->BuildType == Configuration::GameBuildType::Dalvo;
  Machine().SendEvent(dalvo ? "SKIP_GUIDE_TUTORIAL" : "GUIDE_TUTORIAL");
}

// ---- SendTutorialAnalyticsEvent ---------------------------------------------------------------------

const FsmParams<SendTutorialAnalyticsEvent>& SendTutorialAnalyticsEvent::Params() {
  static const FsmParams<SendTutorialAnalyticsEvent> params{
      {"TutorialId", &SendTutorialAnalyticsEvent::TutorialId},
      {"EventType",
       &SendTutorialAnalyticsEvent::EventType,
       {{"TutorialStart", EEventType::TutorialStart},
        {"TutorialStep", EEventType::TutorialStep},
        {"TutorialFinished", EEventType::TutorialFinished}}},
      {"StepIndex", &SendTutorialAnalyticsEvent::StepIndex}};
  return params;
}

// Builds the analytics name from the level number and the second part of the tutorial id. With
// level 7, "level_3_2" is cut to "3_2" and gives "level_7_2"; "level_3" has no second part and
// gives "level_7_0". The level number inside the id is dropped in favour of the one passed in.
std::string SendTutorialAnalyticsEvent::TutorialType(int analyticsLevel, const std::string& tutorialId) {
  std::string rest = tutorialId;
  // The 6 is the length of "level_". Only its first occurrence is removed, wherever it stands in
  // the id.
  if (const size_t at = rest.find("level_"); at != std::string::npos) rest.erase(at, 6);
  std::string part = "0";
  const size_t first = rest.find('_');
  if (first != std::string::npos) {
    const size_t second = rest.find('_', first + 1);
    // Takes the text between the first and second underscore, or up to the end if there is no
    // second one: "3_2_1" and "3_2" both give "2".
    part = rest.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // An id such as "3_" or "3__1" leaves nothing between the underscores, and falls back to the
    // same "0" as an id without any.
    if (part.empty()) part = "0";
  }
  return "level_" + std::to_string(analyticsLevel) + "_" + part;
}

// Finishes first, so that the early returns below cannot stop the tutorial when analytics are
// missing. The analytics services have no slots of their own and are resolved through the level's
// container.
void SendTutorialAnalyticsEvent::OnUpdate() {
  Finish();
  auto* container = Option<DI::Container>(ContainerSlot);
  if (!container) return;
  auto* analytics = container->TryResolve<Analytics::IGameAnalyticsGroup>();
  auto* context = container->TryResolve<Analytics::AnalyticsGlobalContext>();
  if (!analytics) return;
  // Without an analytics context the level is reported as 0, but the event is still sent.
  const std::string type = TutorialType(context ? context->GetCurrentLevel() : 0, TutorialId);
  switch (EventType) {
    case EEventType::TutorialStart: analytics->TutorialStart(type); break;
    // StepIndex matters for this event alone; start and completion carry just the name.
    case EEventType::TutorialStep: analytics->TutorialStep(type, StepIndex); break;
    case EEventType::TutorialFinished: analytics->TutorialComplete(type); break;
  }
}

// ---- TutorialModeToggle -----------------------------------------------------------------------------

const FsmParams<TutorialModeToggle>& TutorialModeToggle::Params() {
  static const FsmParams<TutorialModeToggle> params{{"Toggle", &TutorialModeToggle::Toggle},
                                                    {"AllowCancel", &TutorialModeToggle::AllowCancel},
                                                    {"AllowBonuses", &TutorialModeToggle::AllowBonuses},
                                                    {"AllowPause", &TutorialModeToggle::AllowPause}};
  return params;
}

// Switches a whole set of controls for tutorial mode. With Toggle on, task prediction is turned
// off and the Allow fields decide about cancelling, bonuses and pausing; with Toggle off,
// prediction, cancelling and pausing are enabled whatever those fields say. Each service is
// handled on its own, so a missing one does not keep the others from being switched.
void TutorialModeToggle::OnUpdate() {
  Finish();
  auto* bus = Option<DI::SignalBus>(SignalBusSlot);
  if (auto* tasks = Option<Managers::TaskManager::TaskManager>(TaskManagerSlot)) {
    auto& prediction = static_cast<Managers::TaskManager::ITaskPredictionProvider&>(*tasks);
    if (Toggle) prediction.DisablePrediction();
    else prediction.EnablePrediction();
    // AllowCancel has a say only while the mode is being switched on; switching it off passes
    // true.
    static_cast<Managers::TaskManager::ITaskCancelControl&>(*tasks).ToggleCancel(Toggle ? AllowCancel : true);
  }
  using UI::Signals::ToggleBonusSlotSignal;
  // Disabling the hammer slot needs no further test. Enabling it, either on leaving the mode or
  // with AllowBonuses set, goes through the unlock check below.
  if (Toggle && !AllowBonuses) {
    FireIfDeclared(bus, ToggleBonusSlotSignal{BonusType::MultifunctionalHammer, false});
  } else if (auto* bonuses = Option<Managers::BonusManager::BonusManager>(BonusManagerSlot)) {
    auto* container = Option<DI::Container>(ContainerSlot);
    auto* levels = container ? container->TryResolve<Managers::LevelSettingsManager::LevelSettingsManager>() : nullptr;
    try {
      const auto& hammer = bonuses->GetBonus(BonusType::MultifunctionalHammer);
      // The slot is enabled from the unlock level on: with an UnlockLevel of 5, level 5 enables it
      // and level 4 sends no signal. Without a level settings manager the level is unknown, and
      // nothing is sent either.
      if (levels && levels->GetCurrentLevel() >= hammer.BalanceSettings().UnlockLevel)
        FireIfDeclared(bus, ToggleBonusSlotSignal{BonusType::MultifunctionalHammer, true});
    } catch (const std::logic_error&) {
      // No hammer in this level: its slot stays as it is.
    }
  }
  // Sent outside the bonus branches, so the pause button is handled whether or not the hammer slot
  // was touched.
  FireIfDeclared(bus, UI::Signals::UIGamePauseButtonToggleSignal{Toggle ? AllowPause : true});
}

// ---- CancelToggle, InputToggle, InputBlockToggle, ShakeCamera, ToggleUIElements -----------------------

const FsmParams<CancelToggle>& CancelToggle::Params() {
  static const FsmParams<CancelToggle> params{{"Toggle", &CancelToggle::Toggle}};
  return params;
}

// Sets task cancelling alone, for steps that should not change the rest of what TutorialModeToggle
// controls.
void CancelToggle::OnUpdate() {
  Finish();
  if (auto* tasks = Option<Managers::TaskManager::TaskManager>(TaskManagerSlot))
    static_cast<Managers::TaskManager::ITaskCancelControl&>(*tasks).ToggleCancel(Toggle);
}

const FsmParams<InputToggle>& InputToggle::Params() {
  static const FsmParams<InputToggle> params{{"Toggle", &InputToggle::Toggle}};
  return params;
}

// Acts on task prediction and not on the input signal, which belongs to InputBlockToggle. The
// sense is the reverse of TutorialModeToggle: here true enables prediction, there it disables it.
void InputToggle::OnUpdate() {
  Finish();
  if (auto* tasks = Option<Managers::TaskManager::TaskManager>(TaskManagerSlot)) {
    auto& prediction = static_cast<Managers::TaskManager::ITaskPredictionProvider&>(*tasks);
    if (Toggle) prediction.EnablePrediction();
    else prediction.DisablePrediction();
  }
}

const FsmParams<InputBlockToggle>& InputBlockToggle::Params() {
  static const FsmParams<InputBlockToggle> params{{"Toggle", &InputBlockToggle::Toggle}};
  return params;
}

// Passes Toggle on unchanged as the value of the input signal, so true here means true in
// InputToggleSignal.
void InputBlockToggle::OnEnter() {
  Finish();
  FireIfDeclared(Option<DI::SignalBus>(SignalBusSlot), Managers::InputManager::Signals::InputToggleSignal{Toggle});
}

const FsmParams<ShakeCamera>& ShakeCamera::Params() {
  static const FsmParams<ShakeCamera> params{{"Time", &ShakeCamera::Time}, {"Force", &ShakeCamera::Force}};
  return params;
}

// Finishes at once, so the machine does not wait for the shake; Time and Force only travel with
// the signal.
void ShakeCamera::OnEnter() {
  Finish();
  FireIfDeclared(Option<DI::SignalBus>(SignalBusSlot), Managers::CameraManager::Signals::CameraShakedSignal{Time, Force});
}

const FsmParams<ToggleUIElements>& ToggleUIElements::Params() {
  static const FsmParams<ToggleUIElements> params{{"ToggleCooldownBars", &ToggleUIElements::ToggleCooldownBars}};
  return params;
}

// The cooldown bars have no slot in the options array, so their manager is resolved from the
// container; if either is missing, the bars stay as they are.
void ToggleUIElements::OnUpdate() {
  Finish();
  auto* container = Option<DI::Container>(ContainerSlot);
  if (auto* bars = container ? container->TryResolve<UI::CooldownBar::CooldownBarManager>() : nullptr)
    bars->ToggleVisibility(ToggleCooldownBars);
}

// ---- BonusCountChange, WaitResourcesForObject -------------------------------------------------------

const FsmParams<BonusCountChange>& BonusCountChange::Params() {
  static const FsmParams<BonusCountChange> params{{"BonusType", &BonusCountChange::BonusType, BonusNames()},
                                                  {"Count", &BonusCountChange::Count}};
  return params;
}

// Raises a bonus to at least Count and never lowers it, so entering the state twice does not add
// the bonus twice.
void BonusCountChange::OnEnter() {
  Finish();
  auto* bonuses = Option<Managers::BonusManager::BonusManager>(BonusManagerSlot);
  if (!bonuses) return;
  try {
    const int current = bonuses->GetBonus(BonusType).Settings().CountBonus;
    // Only the difference is added: for a Count of 3, a stock of 1 grows by 2, while a stock of 3
    // or 5 is left alone.
    if (Count > current) bonuses->IncreaseBonusCount(BonusType, Count - current);
  } catch (const std::logic_error&) {
    // A bonus the level does not have.
  }
}

const FsmParams<WaitResourcesForObject>& WaitResourcesForObject::Params() {
  static const FsmParams<WaitResourcesForObject> params{{"GameObject", &WaitResourcesForObject::GameObject}};
  return params;
}

// Looks up the consumer whose cost is to be waited for. If the object is unset or consumes
// nothing, there is no condition to meet, and the action finishes immediately.
void WaitResourcesForObject::OnEnter() {
  _consumer = GameObject ? GameObject->Get<::Game::Interfaces::IResourceConsumer>() : nullptr;
  if (!_consumer) Finish();
}

// Asks the object for its cost on each update, so a cost that changes while waiting is taken into
// account. Without a resource manager the condition is never met and the action keeps waiting.
void WaitResourcesForObject::OnUpdate() {
  auto* resources = Option<Managers::ResourceManager::ResourceManager>(ResourceManagerSlot);
  // The cast has to name the same interface that OnEnter looked up.
  auto* consumer = static_cast<::Game::Interfaces::IResourceConsumer*>(_consumer);
  if (consumer && resources && resources->HasResources(consumer->GetConsumedResources())) Finish();
}

// ---- ResetObjectProvider, ActivateInteractableObject, FSMActivateMultipleGameObjects ----------------

const FsmParams<ResetObjectProvider>& ResetObjectProvider::Params() {
  static const FsmParams<ResetObjectProvider> params{{"TargetGameObject", &ResetObjectProvider::TargetGameObject}};
  return params;
}

void ResetObjectProvider::OnEnter() {
  using Entities::Interactable::Interfaces::IFastResetProvider;
  if (TargetGameObject)
    if (auto* provider = TargetGameObject->Get<IFastResetProvider>()) _provider = provider;
  // With nothing to reset, the machine is let through at once.
  if (!_provider) Finish();
}

// Waits until the object allows a reset, then resets it and finishes. Finish comes last here,
// unlike in the one-shot actions, because the action has to stay active while it waits.
void ResetObjectProvider::OnUpdate() {
  using Entities::Interactable::Interfaces::IFastResetProvider;
  auto* provider = static_cast<IFastResetProvider*>(_provider);
  if (!provider || !provider->IsAviabilityReset()) return;
  provider->Reset();
  Finish();
}

const FsmParams<ActivateInteractableObject>& ActivateInteractableObject::Params() {
  static const FsmParams<ActivateInteractableObject> params{{"TargetObject", &ActivateInteractableObject::TargetObject},
                                                            {"Flag", &ActivateInteractableObject::Flag}};
  return params;
}

// Sets the Interactable flag on the state the object is in at this moment. Only that state object
// is changed, so the flag is not carried over by this action when the controller moves to another
// state.
void ActivateInteractableObject::OnEnter() {
  Finish();
  auto* controller = TargetObject ? TargetObject->Get<Entities::Interactable::StateController>() : nullptr;
  if (!controller) return;
  // The cast also gives null when the controller has no current state, so that case ends in the
  // same log entry as a state of another type.
  if (auto* state = dynamic_cast<Entities::Interactable::States::BaseState*>(controller->GetCurrentState())) {
    state->Interactable = Flag;
  } else if (auto* log = LogOf(*this)) {
    log->Error("ActivateInteractableObject: the current state of " + TargetObject->Path() + " is no BaseState");
  }
}

const FsmParams<FSMActivateMultipleGameObjects>& FSMActivateMultipleGameObjects::Params() {
  static const FsmParams<FSMActivateMultipleGameObjects> params{{"Targets", &FSMActivateMultipleGameObjects::Targets}};
  return params;
}

// Activates the listed objects and skips unset entries, so one empty place in the list does not
// stop the rest. There is no flag for switching objects off.
void FSMActivateMultipleGameObjects::OnEnter() {
  Finish();
  for (Engine::GameObject* target : Targets)
    if (target) target->SetActive(true);
}

// Makes the actions known under the names that scene data uses. The strings are independent of the
// class names, so a class can be renamed while its string stays. An action added to this file
// needs a line here before a machine can create it by name.
void RegisterTutorialActions(StateMachine::FsmActionRegistry& registry) {
  registry.Register<TutorialFSMProvider>("TutorialFSMProvider");
  registry.Register<TutorialGoalFSMProvider>("TutorialGoalFSMProvider");
  registry.Register<TutorialHintAndResourceFSMProvider>("TutorialHintAndResourceFSMProvider");
  registry.Register<TutorialTwoObjectFSMProvider>("TutorialTwoObjectFSMProvider");
  registry.Register<TutorialTwoTargetFSMProvider>("TutorialTwoTargetFSMProvider");
  registry.Register<TutorialDragAndDropFSMProvider>("TutorialDragAndDropFSMProvider");
  registry.Register<TutorialWorkerFSMProvider>("TutorialWorkerFSMProvider");
  registry.Register<TutorialSpellFSMProvider>("TutorialSpellFSMProvider");
  registry.Register<TutorialTapFSMProvider>("TutorialTapFSMProvider");
  registry.Register<TutorialGuideFSMProvider>("TutorialGuideFSMProvider");
  registry.Register<GuideCheckGameVersionFSMProvider>("GuideCheckGameVersionFSMProvider");
  registry.Register<OpenDialogue>("OpenDialogue");
  registry.Register<SendTutorialAnalyticsEvent>("SendTutorialAnalyticsEvent");
  registry.Register<TutorialModeToggle>("TutorialModeToggle");
  registry.Register<CancelToggle>("CancelToggle");
  registry.Register<InputToggle>("InputToggle");
  registry.Register<InputBlockToggle>("InputBlockToggle");
  registry.Register<ShakeCamera>("ShakeCamera");
  registry.Register<ToggleUIElements>("ToggleUIElements");
  registry.Register<BonusCountChange>("BonusCountChange");
  registry.Register<WaitResourcesForObject>("WaitResourcesForObject");
  registry.Register<ResetObjectProvider>("ResetObjectProvider");
  registry.Register<ActivateInteractableObject>("ActivateInteractableObject");
  registry.Register<FSMActivateMultipleGameObjects>("FSMActivateMultipleGameObjects");
}

}  // namespace Game::FSMCustom
