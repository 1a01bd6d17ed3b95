#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/TutorialRecordManager/ObjectRec.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/tween/TweenHandle.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class GameObject;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class CanvasGroup;
}
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Entities::Interactable {
class StateController;
}
namespace Game::Managers::PuzzleManager {
class IPuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class UISpellBar;
}

namespace Game::UI::RecArrows {

// The guide: two arrows over the next two steps of the level's recorded walkthrough. Every step the
// player takes, in any order, leaves the list and the arrows move on to what is left. Shown and
// hidden by the guide button; absent from Dalvo builds.
class TutorialRecArrowManager final : public Engine::Component, public Context::IInjectable {
 public:
  using ObjectRec = Managers::TutorialRecordManager::ObjectRec;
  using RecList = std::vector<ObjectRec>;

  struct Services {
    Engine::Engine& Engine;
    Tween::TweenSystem& Tweens;
    DI::SignalBus& Bus;
    const Configuration::GameVersion& Version;
    // Both optional: without them no jigsaw piece counts as collected.
    const Managers::PuzzleManager::IPuzzleManager* Puzzles = nullptr;
    Managers::SaveManager::ISaveManager* Saves = nullptr;
  };

  void Construct(DI::Resolver& resolver) override;
  void Construct(const Services& services);
  void OnDestroyed() override;

  // The walkthrough taken from the first setup of the level; none before it.
  const std::shared_ptr<RecList>& CurrentLevelRec() const { return _currentLevelRec; }
  // The records the arrows stand for, as of the last update.
  const RecList& CurrentObjectRecs() const { return _currentObjectRecs; }
  Engine::GameObject* FirstRecArrow() const { return _firstRecArrow.Get(); }
  Engine::GameObject* SecondRecArrow() const { return _secondRecArrow.Get(); }
  ::UI::CanvasGroup* FirstRecArrowGroup() const { return _firstRecArrowCanvasGroup.Get(); }
  ::UI::CanvasGroup* SecondRecArrowGroup() const { return _secondRecArrowCanvasGroup.Get(); }
  ::UI::CanvasGroup* Group() const { return _canvasGroup.Get(); }

  void UpdateArrows();

 private:
  void Show();
  void Close();
  void OnTaskRunning(Engine::GameObject& target);
  void OnSpellStarted(const std::string& spellName);
  void OnPressed(Engine::GameObject* pressed);
  void OnInteractableCreated(Entities::Interactable::StateController* controller);
  void OnGameplay();
  void DropDestroyedObjects();
  // Places `arrow` for `rec`; true when it took a collected piece out of the list and the arrows
  // were updated again from scratch.
  bool Place(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* arrowGroup);
  void PlaceTask(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* arrowGroup);
  void PlaceBonus(const ObjectRec& rec, Engine::GameObject& arrow, ::UI::CanvasGroup* arrowGroup);
  bool IsPuzzleCollected() const;
  // Removes the first record named `name`; false when none is.
  bool RemoveFirstNamed(const std::string& name);
  void CompleteFade();

  Engine::Engine* _engine = nullptr;
  Tween::TweenSystem* _tweens = nullptr;
  const Managers::PuzzleManager::IPuzzleManager* _puzzles = nullptr;
  Managers::SaveManager::ISaveManager* _saves = nullptr;
  Engine::Handle<Engine::GameObject> _firstRecArrow;
  Engine::Handle<Engine::GameObject> _secondRecArrow;
  Engine::Handle<::UI::CanvasGroup> _firstRecArrowCanvasGroup;
  Engine::Handle<::UI::CanvasGroup> _secondRecArrowCanvasGroup;
  Engine::Handle<::UI::CanvasGroup> _canvasGroup;
  Engine::Handle<UISpellBar> _spellBar;
  std::shared_ptr<RecList> _currentLevelRec;
  RecList _currentObjectRecs;
  std::vector<Engine::Handle<Entities::Interactable::StateController>> _availableGameObjects;
  Tween::TweenHandle _fade;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::RecArrows
