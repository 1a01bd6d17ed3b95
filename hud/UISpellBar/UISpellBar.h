#pragma once
#include <map>
#include <memory>
#include <vector>

#include "kernel/SpellManager/IUISpellBar.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class GameObject;
class ILog;
}  // namespace Engine
namespace UI {
class Image;
class RectTransform;
}  // namespace UI
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::Managers::SpellManager {
class SpellManager;
struct SpellLevelSettings;
}  // namespace Game::Managers::SpellManager
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI {

class GamepadIcon;
class UISpellButton;
class UISpellButtonFactory;
struct HudPart;

// The mana bar of the level's spells: a vertical fill of the 100-point pool with one button per
// spell the level offers, each at the height of its cost. Hidden on a level without spells. The
// pad's Square, Triangle and Reject keys cast the first three spells.
class UISpellBar final : public Engine::Component, public Context::IInjectable, public IUISpellBar {
 public:
  struct Collaborators {
    Managers::SpellManager::SpellManager& SpellManager;
    DI::SignalBus& SignalBus;
    UISpellButtonFactory& SimpleFactory;
    UISpellButtonFactory& EndFactory;
    GamepadIcon* Gamepad = nullptr;
    Windows::IWindowManager* WindowManager = nullptr;
    const Configuration::GameVersion* GameVersion = nullptr;
    Engine::ILog* Log = nullptr;
  };

  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& collaborators);

  bool IsActive() const { return !_spellButtons.empty(); }
  IUISpellButton* GetSpellButton(Managers::SpellManager::ESpellType spellType) const override;
  Engine::Vec3 GetPosition() const override;
  Engine::Vec3 GetProgressPosition() const override;
  Engine::GameObject* GetEffectTransform() const;
  std::vector<UISpellButton*> Buttons() const;

  void OnSpellCreated(const Managers::SpellManager::SpellLevelSettings& settings);
  void OnInputKeyDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  void Update() override;
  void OnDestroyed() override;

 private:
  ::UI::Image* Fill() const;
  ::UI::RectTransform* Effect() const;

  std::unique_ptr<Collaborators> _c;
  Engine::Handle<Engine::Component> _fill;
  Engine::Handle<Engine::Component> _effect;
  float _height = 0;
  std::vector<Engine::Handle<Engine::Component>> _spellButtons;
  std::map<int, Engine::Handle<Engine::Component>> _spellButtonDictionary;
  int _spellCounter = 0;
  std::vector<DI::Subscription> _subscriptions;
};

// Makes a spell button from its template under the bar. A template without one of the five
// pictures, a button or the "Tutorial" rectangle makes nothing: the error names the template and
// the missing part.
class UISpellButtonFactory {
 public:
  UISpellButtonFactory(Engine::Engine& engine, Engine::Prefab buttonPrefab, Engine::GameObject& bar,
                       DI::Container& scope);
  UISpellButton& Create(Managers::SpellManager::ESpellType type);

 private:
  Engine::Engine& _engine;
  Engine::Prefab _buttonPrefab;
  Engine::Handle<Engine::GameObject> _bar;
  DI::Container& _scope;
};

// The spell bar on "Static/SafeHorizontal/SpellBar" (also as IUISpellBar), at once, with its two
// button factories: "SimpleFactory" from `simple` and "EndFactory" (the spell that costs the whole
// pool) from `end`.
void InstallSpellBar(const HudPart& part, DI::Container& container, Engine::Prefab simple, Engine::Prefab end);

}  // namespace Game::UI
