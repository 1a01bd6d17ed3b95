#pragma once

namespace Game::Entities::Interactable::Interfaces {

// The marks that show an object as a target of the hammer (lighting: its state jolts) or of the
// quick-recovery bonus (light restorable: its restoring state flashes).
class IBonusEffectProvider {
 public:
  virtual ~IBonusEffectProvider() = default;
  virtual void StartLightRestorable() = 0;
  virtual void StopLightRestorable() = 0;
  virtual void StartLighting() = 0;
  virtual void StopLighting() = 0;
  virtual bool IsLight() const = 0;
  virtual bool IsLightRestorable() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
