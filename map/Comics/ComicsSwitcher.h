#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class FieldReader;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Buttons {
class LevelPackCheck;
}

namespace Game::UI::ComicsSwitcher {

class Comics;

// The comics screen: plays its panels in order, each until it ends or the player moves on, with
// the overlay fading around them; skip passes over the rest. The comics counts as seen from its
// start. At the end a first viewing goes on into the level it leads to (or, where that level is
// not on the device or closes a chapter, to the map of its chapter); a later one always ends on
// the map.
class ComicsSwitcher final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float FadeSeconds = 0.5f;

  struct Collaborators {
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Managers::GameManager::IGameManager& GameManager;
    const Managers::GameManager::IGameSettingsProvider& Settings;
    Managers::SaveManager::ISaveManager& Saves;
    GamepadIcon* Gamepad = nullptr;  // none: no glyphs
    // Whether the level led to is on the device; none counts every level as there.
    const Buttons::LevelPackCheck* Packs = nullptr;
  };

  ComicsSwitcher();
  ~ComicsSwitcher() override;

  // Authored: the panels in playing order, the storage key of the seen mark ("comics_" + n), the
  // level the comics leads to, the fade overlay (alpha 1 hides the panels), the caption, the two
  // next buttons and the skip button.
  std::vector<Engine::Handle<UI::ComicsSwitcher::Comics>> Comics;
  std::string ComicsKey;
  int32_t NextLevel = 0;
  Engine::Handle<::UI::Image> _fade;
  Engine::Handle<::UI::Text> _text;
  Engine::Handle<::UI::Button> _next1, _next2, _skip;
  // Reads the fields above; "Comics" lists objects that carry a panel.
  static void Load(ComicsSwitcher& switcher, const Engine::FieldReader& fields);

  void Construct(DI::Resolver& resolver) override;
  // Wires the buttons and the keys and starts the showing; its first step runs now.
  void Construct(const Collaborators& collaborators);

  void OnNext() { _nextFlag = true; }
  void OnSkip() { _skipFlag = true; }
  // Accept moves on, Reject skips, each with the click sound, whatever windows are open.
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  // Moves the overlay's fade on.
  void Update() override;

  bool IsShowing() const;
  // The panel on screen; none between panels and after the last.
  const UI::ComicsSwitcher::Comics* CurrentPanel() const { return _current.Get(); }

 private:
  Engine::Routine Show();
  // Fades the overlay to `alpha` over `seconds`; at once for 0. A fade under way is dropped.
  void Fade(float alpha, float seconds);
  void SetFadeAlpha(float alpha);
  // Where play goes once the panels are done.
  void Finish(bool seenBefore);

  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* _settings = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  GamepadIcon* _gamepadIconProvider = nullptr;
  const Buttons::LevelPackCheck* _packs = nullptr;
  std::unique_ptr<Buttons::LevelPackCheck> _ownPacks;
  bool _nextFlag = false;
  bool _skipFlag = false;
  Engine::Handle<UI::ComicsSwitcher::Comics> _current;
  Engine::RoutineHandle _show;
  // The overlay's fade: from, to, seconds it takes and seconds gone; none while `_fading` is off.
  float _fadeFrom = 0, _fadeTo = 0, _fadeSeconds = 0, _fadeElapsed = 0;
  bool _fading = false;
  std::vector<Engine::Subscription> _buttonListeners;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::ComicsSwitcher
