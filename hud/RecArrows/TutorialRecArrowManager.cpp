/*
 * Points up to two arrows at the next steps of a recorded walkthrough. Signals drive it: one
 * delivers the list of records, others report that a task, spell or puzzle step was taken, which
 * removes its record, and UpdateArrows then places the arrows on the first two records left.
 * Visibility has two layers: Show and Close fade the group of the whole guide, while UpdateArrows
 * sets the alpha of each arrow. Arrows do not follow their objects between updates; they are
 * placed anew when a signal calls for it.
 */
#include "hud/RecArrows/TutorialRecArrowManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "hud/Canvases/HudContext.h"
#include "hud/UISpellBar/UISpellBar.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "kernel/Puzzle/IPuzzlePart.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/SpellManager/IUISpellButton.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/TutorialRecordManager/Signals/TutorialLevelRecSignals.h"
#include "kernel/UIHint/EHintPositionType.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "rules/LevelSettingsManager/PlayedLevel.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::UI::RecArrows {

namespace {

using Managers::GameManager::GameState;
using Managers::SpellManager::ESpellType;
using Managers::TutorialRecordManager::ERecordType;
namespace RecSignals = Managers::TutorialRecordManager::Signals;

constexpr float FadeSeconds = 0.3f;
// A record's point in the top 15 % of the screen turns its arrow to the side: to the object's left
// in the right 10 %, to its right elsewhere.
constexpr float TopBand = 0.85f;
// Both bands are fractions of the screen size. On a 1920 by 1080 screen the top band begins above
// y 918 and the right band at x 1728.
constexpr float RightBand = 0.9f;
constexpr float MissingObjectLift = 1.5f;
constexpr float SpellButtonGap = 1.6f;
constexpr float PuzzleLift = 0.7f;

// Turns a recorded name back into a spell by comparing it with the text of each of these four
// types. The match is exact, and any other name gives no value.
std::optional<ESpellType> SpellTypeNamed(const std::string& name) {
  for (ESpellType type : {ESpellType::Acceleration, ESpellType::AdditionalResources, ESpellType::AdditionalWorker,
                          ESpellType::BonusResources})
    if (Managers::SpellManager::ToString(type) == name) return type;
  return std::nullopt;
}

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// A signal the bus does not know is skipped without a word, so the guide also runs in a scene that
// declares only some of them. The check is made once, here: a later declaration is not picked up.
template <typename S, typename F>
void SubscribeIfDeclared(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F&& handler) {
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::forward<F>(handler)));
}

void SetAlpha(::UI::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

}  // namespace

void TutorialRecArrowManager::Construct(DI::Resolver& r) {
  auto& hud = r.Resolve<HudContext>();
  // No version record reads as the default edition, Dalvo, which has no guide.
  static const Configuration::GameVersion noVersion;
  const auto* version = r.TryResolve<Configuration::GameVersion>();
  Construct(Services{hud.Engine, hud.Tweens, r.Resolve<DI::SignalBus>(), version ? *version : noVersion,
                     r.TryResolve<Managers::PuzzleManager::IPuzzleManager>(),
                     r.TryResolve<Managers::SaveManager::ISaveManager>()});
}

void TutorialRecArrowManager::Construct(const Services& s) {
  // Returning before the subscriptions matters: _engine and _tweens are still null, and no signal
  // may reach the methods that use them.
  if (s.Version.BuildType == Configuration::GameBuildType::Dalvo) {
    GetGameObject().SetActive(false);
    return;
  }
  _engine = &s.Engine;
  _tweens = &s.Tweens;
  _puzzles = s.Puzzles;
  _saves = s.Saves;
  // Only direct children are looked at, and the first of each name wins. A missing arrow leaves
  // its handle empty, and its record is then simply not placed.
  for (Engine::GameObject* child : GetGameObject().Children()) {
    if (!_firstRecArrow && child->Name() == "FirstRecArrow") _firstRecArrow = child;
    if (!_secondRecArrow && child->Name() == "SecondRecArrow") _secondRecArrow = child;
  }
  if (auto* first = _firstRecArrow.Get()) _firstRecArrowCanvasGroup = first->Get<::UI::CanvasGroup>();
  if (auto* second = _secondRecArrow.Get()) _secondRecArrowCanvasGroup = second->Get<::UI::CanvasGroup>();
  _canvasGroup = GetGameObject().Get<::UI::CanvasGroup>();
  // This needs _tweens and _canvasGroup, which are set above.
  Close();  // the guide starts hidden

  DI::SignalBus& bus = s.Bus;
  SubscribeIfDeclared<RecSignals::TutorialLevelRecShowSignal>(bus, _subscriptions, [this] { Show(); });
  SubscribeIfDeclared<RecSignals::TutorialLevelRecCloseSignal>(bus, _subscriptions, [this] { Close(); });
  SubscribeIfDeclared<RecSignals::TutorialLevelRecArrowsSetupSignal>(
      bus, _subscriptions, [this](const RecSignals::TutorialLevelRecArrowsSetupSignal& signal) {
        // The first walkthrough of the level stays; later ones are ignored.
        if (!_currentLevelRec) _currentLevelRec = signal.CurrentLevelRec;
      });
  SubscribeIfDeclared<Managers::GameManager::Signals::GameStateChangedSignal>(
      bus, _subscriptions, [this](const Managers::GameManager::Signals::GameStateChangedSignal& signal) {
        // Leaving Gameplay for any other state closes the guide, but coming back does not reopen
        // it: OnGameplay only refreshes the arrows.
        if (signal.NewGameState == GameState::Gameplay)
          OnGameplay();
        else
          Close();
      });
  SubscribeIfDeclared<Managers::TaskManager::Signals::TaskStatusChangedSignal>(
      bus, _subscriptions, [this](const Managers::TaskManager::Signals::TaskStatusChangedSignal& signal) {
        // A step counts as taken as soon as its task runs, not when it is finished.
        if (signal.ETaskStatus != Managers::TaskManager::ETaskStatus::Running || !signal.Task) return;
        if (auto* target = signal.Task->GetTarget()) OnTaskRunning(target->GetSceneObject());
      });
  SubscribeIfDeclared<Managers::SpellManager::Signals::SpellStartedSignal>(
      bus, _subscriptions, [this](const Managers::SpellManager::Signals::SpellStartedSignal& signal) {
        OnSpellStarted(Managers::SpellManager::ToString(signal.SpellType));
      });
  SubscribeIfDeclared<Managers::InputManager::Signals::InputPreDownSignal>(
      bus, _subscriptions,
      [this](const Managers::InputManager::Signals::InputPreDownSignal& signal) { OnPressed(signal.Target.Get()); });
  SubscribeIfDeclared<Entities::Interactable::Signals::InteractableCreatedSignal>(
      bus, _subscriptions, [this](const Entities::Interactable::Signals::InteractableCreatedSignal& signal) {
        // An interactable of another type arrives as null; the arrows are updated for it all the
        // same.
        OnInteractableCreated(dynamic_cast<Entities::Interactable::StateController*>(signal.InteractableTarget));
      });
  SubscribeIfDeclared<Managers::GoalManager::Signals::GoalBehindMapSignal>(bus, _subscriptions,
                                                                         [this] { UpdateArrows(); });
}

// The signal handlers capture this component, so they are dropped with it.
void TutorialRecArrowManager::OnDestroyed() {
  // The fade ends with its target; the tween system may already be gone at shutdown.
  _subscriptions.clear();
}

// Show and Close both call this before starting their own fade, so that two fades never pull at
// the same alpha. The running one is completed, not left halfway, and its handle is cleared.
void TutorialRecArrowManager::CompleteFade() {
  if (_fade.IsActive()) _fade.Complete(true);
  _fade = {};
}

void TutorialRecArrowManager::Show() {
  auto* group = _canvasGroup.Get();
  if (!group) return;
  group->SetAlpha(0);
  CompleteFade();
  _fade = Tween::ToFloat(*_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, FadeSeconds);
  // The delay is one frame's time plus 0.1 seconds. At 60 frames a second that is about 0.117, so
  // the guide is fully visible roughly 0.42 seconds after the call.
  _fade.SetDelay(_engine->Time().DeltaTime() + 0.1f);
}

// Unlike Show, this sets no starting alpha and has no delay: it fades from whatever alpha the
// group has at that point.
void TutorialRecArrowManager::Close() {
  auto* group = _canvasGroup.Get();
  if (!group) return;
  CompleteFade();
  _fade = Tween::ToFloat(*_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, FadeSeconds);
}

void TutorialRecArrowManager::OnGameplay() {
  // Entering play finds the bar the spell arrows point into; it does not show the guide.
  _spellBar = _engine->GetWorld().FindFirst<UISpellBar>();
  // With no walkthrough, or one whose steps are all taken, the arrows are left as they are.
  if (_currentLevelRec && !_currentLevelRec->empty()) UpdateArrows();
}

// Gives the first record to the first arrow and the second to the second. Since taken steps are
// removed from the list, the rest move up: with records A, B and C, taking A leaves the arrows on
// B and C. Only the arrows' own alphas are set, so an update never opens a closed guide.
void TutorialRecArrowManager::UpdateArrows() {
  if (!_currentLevelRec) {
    _currentObjectRecs.clear();
    SetAlpha(_firstRecArrowCanvasGroup.Get(), 0);
    SetAlpha(_secondRecArrowCanvasGroup.Get(), 0);
    return;
  }
  // The end of the range is cut to the list's size, so one record or none is fine; an arrow left
  // without a record is hidden below.
  const size_t shown = std::min<size_t>(2, _currentLevelRec->size());
  _currentObjectRecs.assign(_currentLevelRec->begin(), _currentLevelRec->begin() + static_cast<std::ptrdiff_t>(shown));
  // Copies: placing may take a record out of the list and start over.
  const RecList recs = _currentObjectRecs;
  const std::array<Engine::GameObject*, 2> arrows{_firstRecArrow.Get(), _secondRecArrow.Get()};
  const std::array<::UI::CanvasGroup*, 2> groups{_firstRecArrowCanvasGroup.Get(), _secondRecArrowCanvasGroup.Get()};
  for (size_t i = 0; i < 2; ++i) {
    if (i >= recs.size()) {
      SetAlpha(groups[i], 0);
      continue;
    }
    // The arrow is made visible before it is placed, because PlaceTask and PlaceBonus hide it
    // again when they find nothing to point at.
    SetAlpha(groups[i], 1);
    if (arrows[i] && Place(recs[i], *arrows[i], groups[i])) return;  // the inner update stands
  }
}

// Places one arrow by the kind of its record. True means that the record was a puzzle already
// collected: it was removed and UpdateArrows has run again on the shorter list, so the caller must
// stop or it would put the arrows back on outdated records. Each such round removes a record, so
// the recursion ends.
bool TutorialRecArrowManager::Place(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* group) {
  switch (rec.RecordType) {
    case ERecordType::Task:
      PlaceTask(rec, arrow, group);
      return false;
    case ERecordType::Bonus:
      PlaceBonus(rec, arrow, group);
      return false;
    case ERecordType::Puzzle:
      if (IsPuzzleCollected()) {
        RemoveFirstNamed(rec.Object);
        UpdateArrows();
        return true;
      }
      arrow.SetLocalRotation(Engine::Quat::Identity());
      arrow.SetPosition(rec.Position + Engine::Vec3{0, PuzzleLift, 0});
      return false;
  }
  // Reached only by a value outside the three kinds above.
  throw std::out_of_range("RecordType " + std::to_string(static_cast<int>(rec.RecordType)) + " is no walkthrough step");
}

// Points at the live object that bears the recorded name. If there is none yet, the arrow is
// hidden and parked 1.5 above the recorded position, and a later InteractableCreatedSignal gives
// it another try.
void TutorialRecArrowManager::PlaceTask(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* group) {
  using UI::EHintPositionType;
  // The arrow may still be turned from an earlier record, and the upright case below sets no
  // rotation of its own.
  arrow.SetLocalRotation(Engine::Quat::Identity());
  // The search below goes through each entry's pointer, so the dead ones must be gone first.
  DropDestroyedObjects();
  Entities::Interactable::StateController* object = nullptr;
  for (const auto& entry : _availableGameObjects)
    if (entry->GetGameObject().Name() == rec.Object) {
      object = entry.Get();
      break;
    }
  // A live object is followed to where it stands now; the recorded position serves only when there
  // is none.
  const Engine::Vec3 base = object ? object->GetGameObject().Position() : rec.Position;
  Engine::Vec3 offset{0, MissingObjectLift, 0};
  if (!object) {
    SetAlpha(group, 0);
  } else {
    offset = object->GetRecArrowPosition(EHintPositionType::Up);
    const Engine::Vec3 p = rec.Position + offset;
    const Render::Camera* camera = Render::Camera::Main(_engine->GetWorld());
    const Engine::ScreenSize screen = _engine->Screen();
    // Without a main camera the screen test is skipped and the arrow stays above the object.
    if (camera) {
      const Engine::Vec2 point = camera->WorldToScreen(p, screen);
      // On a 1920 by 1080 screen a point at (1800, 1000) puts the arrow on the object's left, one
      // at (900, 1000) on its right, and one at (900, 500) leaves it above. The rotation and the
      // offset must change together, or the arrow would point past the object.
      if (point.y > TopBand * static_cast<float>(screen.Height)) {
        if (point.x >= RightBand * static_cast<float>(screen.Width)) {
          arrow.SetLocalRotation(Engine::Quat::FromZDegrees(90));
          offset = object->GetRecArrowPosition(EHintPositionType::Left);
        } else {
          arrow.SetLocalRotation(Engine::Quat::FromZDegrees(-90));
          offset = object->GetRecArrowPosition(EHintPositionType::Right);
        }
      }
    }
  }
  arrow.SetPosition(base + offset);
}

void TutorialRecArrowManager::PlaceBonus(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* group) {
  // Before play has found the bar, for a spell the bar has no button for, or for a name that is no
  // spell, there is nothing to point at: that arrow stays hidden and the guide goes on.
  const std::optional<ESpellType> type = SpellTypeNamed(rec.Object);
  UISpellBar* bar = _spellBar.Get();
  // The bar is asked only when both the spell and the bar are known, so an empty type is never
  // read.
  IUISpellButton* button = type && bar ? bar->GetSpellButton(*type) : nullptr;
  ::UI::RectTransform* rect = button ? button->GetRectTransform() : nullptr;
  if (!rect) {
    SetAlpha(group, 0);
    return;
  }
  // The arrow stands 1.6 to the right of the button, with the same turn PlaceTask uses for an
  // arrow on an object's right.
  arrow.SetPosition(rect->GetGameObject().Position() + Engine::Vec3{SpellButtonGap, 0, 0});
  arrow.SetLocalRotation(Engine::Quat::FromZDegrees(-90));
}

// Without a puzzle manager, a save manager or an active storage the answer is no, so the puzzle's
// arrow stays instead of its record being lost.
bool TutorialRecArrowManager::IsPuzzleCollected() const {
  if (!_puzzles || !_saves) return false;
  const auto reference = _saves->GetActiveStorageReference();
  const auto* storage = _saves->GetActiveStorage();
  if (!storage) return false;
  return _puzzles->CheckPuzzleCollectedOnLevel(reference ? reference->DisplayName : std::string(),
                                               Managers::LevelSettingsManager::PlayedLevel(*storage));
}

// Removes at most one record, the first with exactly this name, so an object recorded twice needs
// two steps. It does not move the arrows: callers run UpdateArrows afterwards. An emptied list
// still counts as the level's walkthrough, so a later setup signal does not replace it.
bool TutorialRecArrowManager::RemoveFirstNamed(const std::string& name) {
  if (!_currentLevelRec) return false;
  auto it = std::find_if(_currentLevelRec->begin(), _currentLevelRec->end(),
                         [&](const ObjectRec& rec) { return rec.Object == name; });
  if (it == _currentLevelRec->end()) return false;
  _currentLevelRec->erase(it);
  return true;
}

// Takes the record of a task that began to run. The exact name is tried first; only a target that
// is a spawn provider goes on to the looser match by resource. If neither finds a record, the list
// and the arrows stay untouched.
void TutorialRecArrowManager::OnTaskRunning(Engine::GameObject& target) {
  if (!_currentLevelRec || _currentLevelRec->empty()) return;
  const std::string& name = target.Name();
  if (RemoveFirstNamed(name)) {
    UpdateArrows();
    return;
  }
  // A dropped or spawned resource has a name of its own each time: it takes the first recorded
  // droppable of its resource instead.
  if (!target.Get<Entities::Interactable::Interfaces::ISpawnProvider>()) return;
  // Both words may stand anywhere in the recorded name. A running target called "Food(7)" thus
  // takes a record called "DroppableFood", though the two names differ.
  auto firstDroppable = [this](std::string_view resource) {
    return std::find_if(_currentLevelRec->begin(), _currentLevelRec->end(), [&](const ObjectRec& rec) {
      return Contains(rec.Object, "Droppable") && Contains(rec.Object, resource);
    });
  };
  auto found = _currentLevelRec->end();
  if (Contains(name, "Food")) found = firstDroppable("Food");
  if (Contains(name, "Wood")) found = firstDroppable("Wood");
  // A name with neither word, or a resource without a recorded droppable, leaves the search at the
  // end, which must not be erased.
  if (found == _currentLevelRec->end()) return;
  _currentLevelRec->erase(found);
  UpdateArrows();
}

// The name is the text of the spell type, the same text by which PlaceBonus reads a record. The
// arrows are updated even if no record bore the name.
void TutorialRecArrowManager::OnSpellStarted(const std::string& spellName) {
  if (!_currentLevelRec || _currentLevelRec->empty()) return;
  RemoveFirstNamed(spellName);
  UpdateArrows();
}

// Only a press on a puzzle part counts; presses on nothing or on other objects are ignored. The
// part's record goes at the press itself, without asking whether the puzzle was collected.
void TutorialRecArrowManager::OnPressed(Engine::GameObject* pressed) {
  if (!pressed || !pressed->Get<Entities::Puzzle::IPuzzlePart>()) return;
  if (!_currentLevelRec || _currentLevelRec->empty()) return;
  RemoveFirstNamed(pressed->Name());
  UpdateArrows();
}

// The list holds handles that do not keep their objects alive, so entries die in place. Clearing
// them here also keeps the list from growing with every object created.
void TutorialRecArrowManager::DropDestroyedObjects() {
  std::erase_if(_availableGameObjects, [](const auto& entry) { return !entry.IsAlive(); });
}

// A new object may be the one that a hidden task arrow was waiting for, so the arrows are placed
// again after it has joined the list; updating first would miss it.
void TutorialRecArrowManager::OnInteractableCreated(Entities::Interactable::StateController* controller) {
  DropDestroyedObjects();
  if (controller) _availableGameObjects.emplace_back(controller);
  UpdateArrows();
}

}  // namespace Game::UI::RecArrows
