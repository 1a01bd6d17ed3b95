#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/SpellManager/IUISpellButton.h"
#include "hud/Canvases/TemplateParts.h"
#include "hud/Tooltips/TooltipComponent.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/tween/Sequence.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
class GameObject;
class ITime;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Image;
class RectTransform;
}  // namespace UI
namespace Game::FX {
class IFXPlayable;
class IFXPlayer;
}  // namespace Game::FX
namespace Game::Managers::SpellManager {
class SpellAviabilityHandler;
class SpellManager;
}  // namespace Game::Managers::SpellManager

namespace Game::UI {

class IUIIconLocator;

// One spell on the spell bar. It lights up once the mana reaches its place (and the spell may be
// cast), casts on a tap, then drains its icon over the spell's effect time and goes dark again.
// Held (or hovered) for half a second it names its spell in the tooltip panel beside it.
class UISpellButton final : public Tooltip::TooltipComponent, public IUISpellButton {
 public:
  enum class EState : int32_t { Aviability = 0, Lock = 1, Applying = 2 };
  static constexpr const char* ImageNames[] = {"IconOn", "IconOff", "IconBackOn", "IconBackOff", "Fill"};

  struct Parts {
    std::vector<::UI::Image*> Images;
    ::UI::Button* Button = nullptr;
    ::UI::RectTransform* Tutorial = nullptr;
  };
  struct Collaborators {
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    FX::IFXPlayer* FxPlayer = nullptr;
    Managers::SpellManager::SpellAviabilityHandler& AviabilityHandler;
    IUIIconLocator& IconLocator;
    Managers::SpellManager::SpellManager& SpellManager;
    DI::SignalBus& SignalBus;
    Engine::Prefab AviabilityEffect;
    Engine::Prefab ApplyingEffect;
  };

  void Construct(Managers::SpellManager::ESpellType type, const Parts& parts, const Collaborators& collaborators);

  void SetProgress(float progress);
  void ButtonClick() override;
  void SetMinMaxValue(float max, float min);
  bool IsAviability() const override { return _state == EState::Aviability; }
  Managers::SpellManager::ESpellType GetSpellType() const override { return _eSpellType; }
  ::UI::RectTransform* GetRectTransform() const override;
  ::UI::RectTransform* GetFillTransform() const;
  ::UI::RectTransform* GetTutorial() const override;
  void SetClick(std::function<void()> click) override { Click = std::move(click); }
  ::UI::Button* GetButton() const;
  ::UI::Image* GetImage(const std::string& name) const;
  EState State() const { return _state; }
  float MaxValue() const { return _maxValue; }
  float MinValue() const { return _minValue; }
  float Timeout() const { return _timeout; }

  // The spell type's name ("AdditionalWorker"), the key of its text under the tooltips.
  std::string GetTooltipID() const override;
  Engine::Vec3 GetTooltipPosition() const override;
  void ShowTooltip() override;

  // Run after each cast; the tutorial clears it.
  std::function<void()> Click;

  void Update() override;
  void OnDestroyed() override;

 private:
  void ChangeState(EState state);
  void SetFill(const char* name, float amount);
  void SetImageEnabled(const char* name, bool enabled);
  void StopSequences();
  void ReadyAnimation();
  void PlayEffect(const Engine::Prefab& effect, float timeout, bool keep);
  void ClickSound();

  std::unique_ptr<Collaborators> _c;
  Managers::SpellManager::ESpellType _eSpellType = Managers::SpellManager::ESpellType::Acceleration;
  NamedImages _images;
  Engine::Handle<Engine::Component> _button;
  Engine::Handle<Engine::Component> _tutorial;
  float _maxValue = 1;
  float _minValue = 0;
  EState _state = EState::Aviability;
  float _timer = 0;
  float _timeout = 0;
  // The applying effect plays until the effect time is over; the button stops it then and lets it
  // go, so the particle player may hand the finished instance to others.
  FX::IFXPlayable* _applyingEffect = nullptr;
  Tween::Sequence _frontSequence;
  Tween::Sequence _backSequence;
  Engine::Subscription _clickListener;
  Engine::LifetimeGuard _alive;
};

}  // namespace Game::UI
