/*
 * Shows a teleporter pad as open or closed by switching its child objects, an effect and a sound
 * together. Construct gathers the looks and the effect player that Enter and Exit work on, so it
 * has to run before them. The _isOpen flag makes a repeated call do nothing, and as it starts
 * true, an Enter before the first Exit plays neither effect nor sound.
 */
#include "objects/Teleporter/TeleportState.h"

#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/render/RendererComponent.h"

namespace Game::Entities::Teleporter::States {

const Engine::FieldTable<TeleportState>& TeleportState::Fields() {
  static const Engine::FieldTable<TeleportState> table{{"AudioSettings", &TeleportState::AudioSettings},
                                                       {"FXSettings", &TeleportState::FXSettings},
                                                       {"PathSettings", &TeleportState::PathSettings}};
  return table;
}

void TeleportState::Construct(DI::Resolver& resolver) {
  _clips.Construct(resolver);
  _clips.Load(AudioSettings.Interaction);
  _clips.Load(AudioSettings.Finish);
  Construct(resolver.TryResolve<FX::IFXPlayer>());
}

void TeleportState::Construct(FX::IFXPlayer* fxPlayer) {
  _fxPlayer = fxPlayer;
  Engine::GameObject& own = Component::GetGameObject();
  const auto renderers = own.GetAllInChildren<Render::RendererComponent>(true);
  _renderer = renderers.empty() ? nullptr : renderers.front();
  _states.clear();
  for (Render::RendererComponent* renderer : renderers) {
    Engine::GameObject* look = &renderer->GetGameObject();
    bool known = false;
    // An object with two renderers must be listed once. Listed twice at the front, it would be
    // switched on at index 0 and off again at index 1 when the pad opens.
    for (const auto& kept : _states) known = known || kept.Get() == look;
    if (!known) _states.emplace_back(look);
  }
  own.SetActive(true);
}

Engine::Vec3 TeleportState::GetPosition() const { return Component::GetGameObject().Position(); }

Interactable::Interfaces::Bounds TeleportState::GetBounds() const {
  if (!_renderer) return {GetPosition(), {}};
  // The box is measured from its low corner, so half the size is added: x 2 and width 4 give a
  // centre of 4. Depth is 0, at the pad's own z.
  const Engine::Rect box = _renderer->WorldBounds();
  return {{box.x + box.width / 2, box.y + box.height / 2, GetPosition().z}, {box.width, box.height, 0}};
}

void TeleportState::ShowLook(bool open) {
  // Open shows index 0 and hides the rest; closed does the reverse. Looks that no longer exist are
  // skipped.
  for (size_t i = 0; i < _states.size(); ++i)
    if (Engine::GameObject* look = _states[i].Get()) look->SetActive((i == 0) == open);
}

void TeleportState::Enter() {
  if (_isOpen) return;
  if (FXSettings.OnProcessed && _fxPlayer)
    _fxPlayable = &_fxPlayer->Play(FXSettings.OnProcessed,
                                   FX::VectorPositionProvider(GetFXPosition() + Engine::Vec3{0, 0, -2}), -1);
  ShowLook(true);
  _clips.Play(AudioSettings.Interaction);
  _isOpen = true;
}

void TeleportState::Exit() {
  if (!_isOpen) return;
  if (_fxPlayable) _fxPlayable->Stop();
  // Cleared so that a later opening without an effect leaves no old pointer for the next Exit to
  // stop.
  _fxPlayable = nullptr;
  ShowLook(false);
  _clips.Play(AudioSettings.Finish);
  _isOpen = false;
}

}  // namespace Game::Entities::Teleporter::States
