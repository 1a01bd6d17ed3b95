/*
 * Shows a level's hidden piece, takes the press that finds it and records the find. Construct
 * reads the active profile's name and level, then asks the puzzle manager whether that pair is
 * already recorded; if so, the sprite and colliders are switched off from the start. A press
 * arrives either as an input signal or through the pointer handler, and both routes run
 * CollectPuzzle and then refresh the cached flag from the records. That flag is what turns later
 * presses away.
 */
#include "map/Puzzle/PuzzlePartEntity.h"

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Entities::Puzzle {

using Managers::InputManager::Signals::InputPreDownSignal;

const Engine::FieldTable<PuzzlePartEntity>& PuzzlePartEntity::Fields() {
  static const Engine::FieldTable<PuzzlePartEntity> table{{"FxSettings", &PuzzlePartEntity::FxSettings}};
  return table;
}

PuzzlePartEntity::~PuzzlePartEntity() = default;

void PuzzlePartEntity::Construct(DI::Resolver& resolver) {
  Construct(resolver.TryResolve<Managers::SaveManager::ISaveManager>(), resolver.TryResolve<DI::SignalBus>(),
            resolver.TryResolve<Managers::PuzzleManager::PuzzleManager>(), resolver.TryResolve<FX::IFXPlayer>());
}

void PuzzlePartEntity::Construct(Managers::SaveManager::ISaveManager* saveManager, DI::SignalBus* signalBus,
                                 Managers::PuzzleManager::PuzzleManager* puzzleManager, FX::IFXPlayer* fxPlayer) {
  // Drops the subscription of an earlier Construct first, so the old handler is gone even when the
  // new call brings no bus.
  Dispose();
  _saveManager = saveManager;
  _signalBus = signalBus;
  _puzzleManager = puzzleManager;
  _fxPlayer = fxPlayer;
  if (_signalBus)
    _inputDown = _signalBus->Subscribe<InputPreDownSignal>([this](const InputPreDownSignal& s) { OnInputDown(s); });
  // Profile and level are reset before they are read, so a missing storage leaves an empty name
  // and level 0 rather than values from an earlier call. Both must be set before IsPuzzleCollected
  // below, which looks the piece up by them.
  _profileName.clear();
  _currentLevel = 0;
  if (_saveManager) {
    if (auto reference = _saveManager->GetActiveStorageReference()) _profileName = reference->DisplayName;
    if (auto* storage = _saveManager->GetActiveStorage()) _currentLevel = storage->GetCurrentLevel();
  }
  _isPuzzleCollected = IsPuzzleCollected();
  _renderer = GetGameObject().Get<Render::SpriteRenderer>();
  if (_isPuzzleCollected) {
    if (Render::SpriteRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    SetColliderEnabled(false);
  }
}

bool PuzzlePartEntity::IsPuzzleCollected() const {
  return _puzzleManager && _puzzleManager->CheckPuzzleCollectedOnLevel(_profileName, _currentLevel);
}

void PuzzlePartEntity::OnInputDown(const InputPreDownSignal& signal) {
  // The signal goes to every subscriber on the bus, so presses aimed at other objects are dropped
  // here.
  if (signal.Target.Get() != &GetGameObject() || _isPuzzleCollected) return;
  CollectPuzzle();
  _isPuzzleCollected = IsPuzzleCollected();
}

void PuzzlePartEntity::OnPointerDown() {
  // Found once only: a second press on a fading piece records and plays nothing more.
  if (_isPuzzleCollected) return;
  CollectPuzzle();
  _isPuzzleCollected = IsPuzzleCollected();
}

void PuzzlePartEntity::CollectPuzzle() {
  if (Render::SpriteRenderer* renderer = _renderer.Get()) {
    Engine::Color faded = renderer->GetColor();
    // Only alpha changes; the target keeps the sprite's present colour, so the piece fades without
    // a shift in tint.
    faded.a = 0;
    if (_tweens) {
      // Tweens already running on the renderer are killed first, so that none goes on writing the
      // colour while the fade does.
      _tweens->Kill(*renderer, false);
      Tween::ToColor(*_tweens, *renderer, &Render::SpriteRenderer::GetColor, &Render::SpriteRenderer::SetColor, faded,
                     FadeSeconds);
    } else {
      renderer->SetColor(faded);
    }
  }
  if (_puzzleManager) _puzzleManager->CollectPuzzleOnLevel(_currentLevel, _profileName);
  if (FxSettings.OnFinished && _fxPlayer)
    _fxPlayer->Play(FxSettings.OnFinished, FX::VectorPositionProvider(GetFXPosition()), -1);
  SetColliderEnabled(false);
}

Engine::Vec3 PuzzlePartEntity::GetFXPosition() const { return GetGameObject().Position(); }

void PuzzlePartEntity::SetColliderEnabled(bool enabled) {
  // Every collider on the object is switched, so none is left to catch presses when there are
  // several.
  for (Physics2D::Collider2D* collider : GetGameObject().GetAll<Physics2D::Collider2D>()) collider->SetEnabled(enabled);
}

void PuzzlePartEntity::Dispose() { _inputDown.Unsubscribe(); }

}  // namespace Game::Entities::Puzzle
