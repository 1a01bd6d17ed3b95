#pragma once
#include <string>

#include "kernel/Interactable/IFXSettingsProvider.h"
#include "kernel/Puzzle/IPuzzlePart.h"
#include "kernel/Settings/FXSettings.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/ui/IPointerHandler.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
}
namespace Render {
class SpriteRenderer;
}
namespace Tween {
class TweenSystem;
}
namespace Game::FX {
class IFXPlayer;
}
namespace Game::Managers::InputManager::Signals {
struct InputPreDownSignal;
}
namespace Game::Managers::PuzzleManager {
class PuzzleManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Entities::Puzzle {

// The hidden jigsaw piece of a level: a sprite with a box collider that the player taps once. The
// tap fades it out, records it for the active profile and plays its effect; a piece the profile
// found already is neither seen nor tappable. Until found it is a gamepad focus candidate.
class PuzzlePartEntity : public Engine::Component,
                         public Context::IInjectable,
                         public IPuzzlePart,
                         public Interactable::Interfaces::IFXSettingsProvider,
                         public ::UI::IPointerHandler {
 public:
  static constexpr float FadeSeconds = 1.0f;

  // Authored: OnFinished, played where the piece was found (optional).
  Settings::FXSettings FxSettings;

  // "FxSettings".
  static const Engine::FieldTable<PuzzlePartEntity>& Fields();

  // Without a tween system the piece vanishes at once when found.
  PuzzlePartEntity() = default;
  explicit PuzzlePartEntity(Tween::TweenSystem& tweens) : _tweens(&tweens) {}
  ~PuzzlePartEntity() override;

  void Construct(DI::Resolver& resolver) override;
  // Any collaborator may be missing: no records means nothing is found or recorded, no bus means
  // no taps are heard, no effect player means no effect.
  void Construct(Managers::SaveManager::ISaveManager* saveManager, DI::SignalBus* signalBus,
                 Managers::PuzzleManager::PuzzleManager* puzzleManager, FX::IFXPlayer* fxPlayer);

  // Asks the records afresh.
  bool IsPuzzleCollected() const override;
  // As it was last asked.
  bool IsCollected() const { return _isPuzzleCollected; }
  // Fades the piece out, records it, plays its effect and switches its collider off.
  void CollectPuzzle();

  Engine::Vec3 GetFXPosition() const override;
  // A piece has no pause effect.
  float GetPauseEffect() const override { return 0; }
  // A press the interface's event system delivers: the piece is found unless it was already.
  void OnPointerDown() override;

  void Dispose();
  void OnDestroyed() override { Dispose(); }

 private:
  void OnInputDown(const Managers::InputManager::Signals::InputPreDownSignal& signal);
  void SetColliderEnabled(bool enabled);

  Tween::TweenSystem* _tweens = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::PuzzleManager::PuzzleManager* _puzzleManager = nullptr;
  FX::IFXPlayer* _fxPlayer = nullptr;
  std::string _profileName;
  int _currentLevel = 0;
  bool _isPuzzleCollected = false;
  Engine::Handle<Render::SpriteRenderer> _renderer;
  DI::Subscription _inputDown;
};

}  // namespace Game::Entities::Puzzle
