/*
 * Turns the goal definitions of the level settings into goals and follows them until all are met.
 * Each definition is parsed, checked and handed to the factory for its type; RegisterGoal then
 * stores the goal and announces it. From there control comes from the bus: a progress signal
 * closes or reopens a goal, and closing the last open one can announce that all goals are
 * completed. `_goals` owns the objects, while `_allGoals` and `_currentGoals` hold plain pointers
 * to them, both in creation order.
 */
#include "rules/GoalManager/GoalManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kernel/GoalManager/GoalDefinition.h"
#include "kernel/GoalManager/IGoal.h"
#include "kernel/GoalManager/IGoalTarget.h"
#include "kernel/Helpers/SaturatingCount.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/GoalAudioHandler.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/GoalManager/Signals/GoalCompleteSignal.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/GoalManager/Signals/GoalProgressUpdated.h"
#include "rules/GoalManager/Signals/HighlightGoalsSignal.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::GoalManager {

namespace {

using Entities::Enums::EResourceType;

constexpr std::string_view WhiteSpace = " \t\r\n\f\v";

// Returns a view into the caller's text, so that text must outlive the result. For "  a1 " the
// first kept index is 2 and the last is 3, which gives a length of 2: "a1". Text of white space
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(WhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// The achievement a goal's icon moves on, or none.
const char* AchievementOf(const std::string& icon) {
  if (icon == "statue") return "save_odyssey";
  if (icon == "wizard") return "kill_chronos_wizard";
  if (icon == "villager") return "save_all_civilians";
  return nullptr;
}

}  // namespace

GoalManager::GoalManager(GoalTaskFactory& goalTaskFactory, GoalCountFactory& goalCountFactory,
                         GoalEventFactory& goalEventFactory,
                         LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                         InteractableManager::IInteractableManager* interactableManager,
                         GoalAudioHandler* audioHandler, DI::SignalBus& signalBus, bool isMenu, Engine::World& world,
                         Engine::ILog& log)
    : _isMenu(isMenu),
      _goalTaskFactory(goalTaskFactory),
      _goalCountFactory(goalCountFactory),
      _goalEventFactory(goalEventFactory),
      _levelSettingsManager(levelSettingsManager),
      _interactableManager(interactableManager),
      _audioHandler(audioHandler),
      _signalBus(signalBus),
      _world(world),
      _log(log) {}

// Defined here because destroying the `unique_ptr<IGoal>` list needs the complete IGoal type,
// which the header only declares.
GoalManager::~GoalManager() = default;

void GoalManager::Initialize() {
  // The settings may be ready before this method runs, and then their signal has already passed;
  // the direct call below makes up for it. Should the signal come as well, `_goalsMade` keeps a
  // level scene from building its goals twice.
  _settingsInitialized = _signalBus.Subscribe<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); });
  if (_levelSettingsManager.IsInitialized()) OnLevelSettingsInitialized();
  _progressUpdated = _signalBus.Subscribe<Signals::GoalProgressUpdated>(
      [this](const Signals::GoalProgressUpdated& s) { OnGoalProgressUpdated(s); });
  _highlightGoals = _signalBus.Subscribe<Signals::HighlightGoalsSignal>([this] { HighlightGoals(); });
}

void GoalManager::Dispose() {
  _settingsInitialized.Unsubscribe();
  _progressUpdated.Unsubscribe();
  _highlightGoals.Unsubscribe();
  // Only some goal kinds hold subscriptions, hence the cast. The goals themselves stay alive here,
  // so pointers handed out earlier remain valid until the manager is destroyed.
  for (auto& goal : _goals)
    if (auto* disposable = dynamic_cast<DI::IDisposable*>(goal.get())) disposable->Dispose();
}

void GoalManager::OnLevelSettingsInitialized() {
  if (!_isMenu && _goalsMade) return;
  // Set before the loop, not after it: a settings reload caused by announcing a goal can enter
  // this method again, and in a level scene the flag must stop it there.
  _goalsMade = true;
  // A copy: announcing a goal may lead to a settings reload.
  const std::vector<std::string> definitions = _levelSettingsManager.GetLevelSettings().GoalDefinitions;
  for (size_t i = 0; i < definitions.size(); ++i) {
    // The level settings reader refuses these faults already; a definition that reaches this far
    // with one still makes no goal, and none after it.
    auto refuse = [&](const std::string& fault) {
      _log.ErrorF("LevelSettings of level {0} field \"GoalDefinitions[{1}]\": {2}; the level's further goals are not made.",
                  _levelSettingsManager.GetCurrentLevel(), i, fault);
    };
    Configuration::IniFile ini;
    try {
      ini = GoalDefinition::Read(definitions[i]);
    } catch (const Configuration::IniLimitError& e) {
      refuse(e.what());
      return;
    }
    const Configuration::IniSection& section = ini["tmp"];
    // A definition without a type ends the list.
    if (!section.ContainsKey("type")) return;
    // Checked after the type test, so that a definition without a type ends the list quietly
    // instead of being logged as a fault.
    if (auto fault = GoalDefinition::Fault(section)) {
      refuse(*fault);
      return;
    }
    const std::string type = section["type"].GetString();
    if (type == "event") {
      // Event goals get an empty target list, so the walks over goal targets find no objects
      // through them.
      RegisterGoal(_goalEventFactory.Create(section["event"].GetString(), section["icon"].GetString(),
                                            section["count"].ToInt(0), {}));
    } else if (type == "count") {
      // The result is dereferenced below without a test of its own: this step counts on the fault
      // check above having refused a resource name that does not parse.
      const auto resourceType = GoalDefinition::ParseResourceType(section["resource"].GetString());
      RegisterGoal(MakeCountGoal(section, *resourceType));
    } else if (type == "task") {
      RegisterGoal(MakeTaskGoal(section));
    }
  }
}

std::unique_ptr<IGoal> GoalManager::MakeCountGoal(const Configuration::IniSection& section,
                                                  EResourceType resourceType) {
  int32_t amount = 0;
  // A readable count is used as it stands. Otherwise the amount is the sum over the level's
  // objects: two objects giving 3 and 2 of the resource make a goal for 5.
  if (!section["count"].TryConvertInt(amount)) {
    _log.Error(CantParseCountMessage);
    // Without an amount the goal asks for everything the level's objects can give of it.
    amount = ProvidedResources(resourceType);
  }
  return _goalCountFactory.Create(FindTargets(section["guids"].GetString()), amount, resourceType,
                                  section["icon"].GetString());
}

std::unique_ptr<IGoal> GoalManager::MakeTaskGoal(const Configuration::IniSection& section) {
  std::vector<IGoalTarget*> targets = FindTargets(section["guids"].GetString());
  int32_t count = 0;
  // In a menu the count alone decides the places: 4 gives four null targets whatever was found,
  // and a negative count gives none. Code that walks goal targets must therefore accept null. In a
  // level the objects found decide, and a missing count is no error.
  if (section["count"].TryConvertInt(count)) {
    if (_isMenu) {
      // The menus show one empty place per object the level expects.
      targets.assign(static_cast<size_t>(std::max(0, count)), nullptr);
    } else if (count != static_cast<int32_t>(targets.size())) {
      // Only logged: with a count of 3 and two objects found, the goal is still made for those
      // two.
      _log.Error(CantParseCountMessage);
    }
  } else if (_isMenu) {
    targets.clear();
  }
  return _goalTaskFactory.Create(std::move(targets), section["icon"].GetString());
}

// The result follows the order of the pieces, and within a piece the order of the world search.
// Every object with a matching tag is added, so one piece can yield several targets, and a tag
// written twice lists its objects twice. An empty piece matches objects whose tag is empty.
std::vector<IGoalTarget*> GoalManager::FindTargets(const std::string& guids) const {
  const std::vector<IGoalTarget*> candidates = _world.FindAll<IGoalTarget>();
  std::vector<IGoalTarget*> targets;
  std::string_view rest = guids;
  // Every comma ends a piece, so "" is one empty piece and "a," is "a" and "".
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view piece = Trim(rest.substr(0, comma));
    for (IGoalTarget* candidate : candidates)
      if (candidate->GetGoalTag() == piece) targets.push_back(candidate);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return targets;
}

int GoalManager::ProvidedResources(EResourceType resourceType) const {
  // Menu scenes may have no interactable manager, and then there is nothing to add up.
  if (!_interactableManager) return 0;
  int sum = 0;
  const InteractableManager::InteractableTargetsWalk walk(*_interactableManager);
  for (auto* target : walk.Targets()) {
    auto* provider = dynamic_cast<Interfaces::IResourceProvider*>(target);
    if (!provider) continue;
    for (const auto& stack : provider->GetProvidedResources())
      if (stack.ResourceType == resourceType) sum = Helpers::SaturatingAdd(sum, stack.ResourceCount);
  }
  return sum;
}

void GoalManager::RegisterGoal(std::unique_ptr<IGoal> goal) {
  // Taken before the move below, which leaves `goal` empty.
  IGoal* made = goal.get();
  _goals.push_back(std::move(goal));
  _currentGoals.push_back(made);
  _allGoals.push_back(made);
  // Fired last, so that a listener already finds the goal in both lists.
  _signalBus.Fire(Signals::GoalCreatedSignal{made});
}

// With goals A and B open, a report that A is met leaves B open; once B is met too, the open list
// is empty and the win signal goes out. A further report from a goal already met sends
// GoalCompleteSignal and plays the sound again, but `wasOpen` is false, so the win is not
// announced a second time. Whether all goals hold is asked after GoalCompleteSignal, so changes
// its listeners make are taken into account.
void GoalManager::OnGoalProgressUpdated(const Signals::GoalProgressUpdated& signal) {
  IGoal* goal = signal.Goal;
  if (!goal) return;
  if (goal->IsComplete()) {
    const bool wasOpen = std::erase(_currentGoals, goal) > 0;
    _signalBus.Fire(Signals::GoalCompleteSignal{goal});
    if (_audioHandler) _audioHandler->PlayCompleted();
    // The win starts when the last open goal is met, and only while every goal holds.
    const bool allHold = std::all_of(_allGoals.begin(), _allGoals.end(), [](IGoal* g) { return g->IsComplete(); });
    if (wasOpen && _currentGoals.empty() && allHold) _signalBus.Fire(Signals::AllGoalsCompletedSignal{});
  } else {
    // Runs for every report from an unmet goal; one that is still open makes Reopen return at
    // once.
    Reopen(goal);
    if (_audioHandler) _audioHandler->PlayUpdated();
  }
  // Reached for met and unmet goals alike, so each progress report of a goal with a listed icon
  // moves its achievement by 1.
  FireAchievement(*goal);
}

void GoalManager::Reopen(IGoal* goal) {
  if (std::find(_currentGoals.begin(), _currentGoals.end(), goal) != _currentGoals.end()) return;
  auto made = std::find(_allGoals.begin(), _allGoals.end(), goal);
  // A goal this manager did not make is ignored.
  if (made == _allGoals.end()) return;
  // Back in its place among the open goals: they stay in creation order.
  auto before = std::find_if(_currentGoals.begin(), _currentGoals.end(), [&](IGoal* open) {
    // Finds the first open goal created after this one. With A, B, C made and A, C open, a lost B
    // goes in before C; a lost C finds none and goes to the end.
    return std::find(_allGoals.begin(), _allGoals.end(), open) > made;
  });
  _currentGoals.insert(before, goal);
}

void GoalManager::FireAchievement(const IGoal& goal) {
  if (const char* event = AchievementOf(goal.GetGoalIcon()))
    _signalBus.Fire(SocialPlatform::Signals::AchievementProgressedSignal{event, 1});
}

void GoalManager::HighlightGoals() {
  // Goals already met are included. The cast turns a null target into null, so empty places are
  // skipped.
  for (IGoal* goal : _allGoals)
    for (IGoalTarget* target : goal->GetGoalTargets())
      if (auto* notify = dynamic_cast<Entities::Interactable::IPlayerNotifyController*>(target))
        notify->NotifyCanProvideResources(true);
}

}  // namespace Game::Managers::GoalManager
