/*
 * Slides a building's figure towards NextStatePosition and back. Enter must come first, as it
 * records the start position that Exit, StopMoving and the end of a slide all restore.
 */
#include "states/SwitchableState/SwitchableState.h"

#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable::States {

const Engine::FieldTable<SwitchableState>& SwitchableState::Fields() {
  static const Engine::FieldTable<SwitchableState> table{{"NextStatePosition", &SwitchableState::NextStatePosition}};
  return table;
}

void SwitchableState::Enter() { _startPosition = Component::GetGameObject().Position(); }

void SwitchableState::Exit() {
  BaseState::Exit();
  Component::GetGameObject().SetPosition(_startPosition);
}

void SwitchableState::Moving() {
  if (!_services.Tweens || _movingTweenSequence.IsPlaying()) return;
  Engine::GameObject& object = Component::GetGameObject();
  // An interaction time of 5 gives a slide of 5.001 seconds; without settings it still lasts
  // 0.001.
  const float seconds = (BalanceSettings ? BalanceSettings->InteractionTime : 0.0f) + 0.001f;
  _movingTweenSequence = _services.Tweens->CreateSequence();
  _movingTweenSequence.SetTarget(Engine::Handle<Engine::Object>(&object));
  _movingTweenSequence.Append(
      Tween::ToVec3(*_services.Tweens, object, &Engine::GameObject::Position, &Engine::GameObject::SetPosition,
                    NextStatePosition, seconds));
  _movingTweenSequence.AppendCallback([this] { Component::GetGameObject().SetPosition(_startPosition); });
}

void SwitchableState::StopMoving() {
  _movingTweenSequence.Kill();
  // A slide killed halfway leaves the figure where it was, so it is put back here.
  Component::GetGameObject().SetPosition(_startPosition);
}

}  // namespace Game::Entities::Interactable::States
