#pragma once
#include <vector>

#include "kernel/Interactable/IBounds.h"
#include "kernel/Interactable/IFXSettingsProvider.h"
#include "kernel/Interactable/IPathSettingsProvider.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Settings/AudioSettings.h"
#include "kernel/Settings/FXSettings.h"
#include "kernel/Settings/PathSettings.h"
#include "objects/Sounds/NamedClips.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Render {
class RendererComponent;
}
namespace Game::FX {
class IFXPlayable;
class IFXPlayer;
}  // namespace Game::FX

namespace Game::Entities::Teleporter {

class TeleporterPart;

}  // namespace Game::Entities::Teleporter

namespace Game::Entities::Teleporter::States {

// The look of one teleporter pad: open (its first look shown, its effect playing, the opening
// sound) or closed (its other looks, the closing sound). It starts open, as authored.
class TeleportState : public Engine::Component,
                      public Context::IInjectable,
                      public Interactable::IState,
                      public Interactable::Interfaces::IPathSettingsProvider,
                      public Interactable::Interfaces::IBounds,
                      public Interactable::Interfaces::IFXSettingsProvider {
 public:
  // Authored: Interaction opens, Finish closes.
  Settings::AudioSettings AudioSettings;
  // Authored: OnProcessed plays while open, at Position from the pad; PauseEffect.
  Settings::FXSettings FXSettings;
  Settings::PathSettings PathSettings;

  // "AudioSettings", "FXSettings", "PathSettings".
  static const Engine::FieldTable<TeleportState>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(FX::IFXPlayer* fxPlayer);

  void Init() override {}
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::Vec3 GetPosition() const override;
  const Settings::PathSettings& GetPathSettings() const override { return PathSettings; }
  Interactable::Interfaces::Bounds GetBounds() const override;
  Engine::Vec3 GetFXPosition() const override { return GetPosition() + FXSettings.Position; }
  float GetPauseEffect() const override { return FXSettings.PauseEffect; }
  // Opens; nothing when open already.
  void Enter() override;
  void Tick() override {}
  // Closes; nothing when closed already.
  void Exit() override;

  TeleporterPart* GetTeleportPart() const { return _teleporterPart; }
  void SetTeleportPart(TeleporterPart* part) { _teleporterPart = part; }
  bool IsOpen() const { return _isOpen; }
  // The open effect playing, or none.
  FX::IFXPlayable* GetPlayingEffect() const { return _fxPlayable; }

 private:
  void ShowLook(bool open);

  FX::IFXPlayer* _fxPlayer = nullptr;
  Render::RendererComponent* _renderer = nullptr;
  Sounds::NamedClips _clips;
  TeleporterPart* _teleporterPart = nullptr;
  // The objects under the state that carry a renderer, in hierarchy order: the open look first.
  std::vector<Engine::Handle<Engine::GameObject>> _states;
  FX::IFXPlayable* _fxPlayable = nullptr;
  bool _isOpen = true;
};

}  // namespace Game::Entities::Teleporter::States
