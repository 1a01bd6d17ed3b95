#pragma once
// The small parts of the time display, each a component on its named child of the display node.
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/tween/Sequence.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace UI {
class Image;
class RectTransform;
class Text;
}  // namespace UI
namespace Tween {
class TweenSystem;
}
namespace Game::Managers::GameManager {
class GamePauseManager;
}

namespace Game::UI {

// The bar: its image filled horizontally to the share of time left.
class UITimeProgressBar final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void SetProgress(float progress);
  ::UI::RectTransform* GetRectTransform() const;
  ::UI::Image* GetImage() const { return _image; }

 private:
  ::UI::Image* _image = nullptr;
};

// The arrow riding the bar's edge.
class UIArrow final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver&) override {}
  // The arrow's anchored x; its y stays.
  void SetPosition(float position);
};

// The minutes:seconds text. Builds for devices never show it: its object is hidden from the start.
class UITimer final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(::UI::Text* text, Managers::GameManager::GamePauseManager& pause);
  // "m:ss".
  static std::string Format(int time);
  void InitTime(int time);
  // Shows `time` unless the game is paused or it is the value shown last.
  void SetTime(int time);
  void Disable();
  const std::string& Shown() const;

 private:
  ::UI::Text* _text = nullptr;
  Managers::GameManager::GamePauseManager* _pause = nullptr;
  int _lastTime = -1;
  std::string _shown;
};

// A star marker of the bar: a bright ("Enable") and a dull ("Disable") picture, pulsed when it flips.
class UITimeStarIcon : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Enable();
  void Disable();
  void Hide();
  // The bright picture when `flag`, else the dull one.
  void ActiveDisactive(bool flag);
  Engine::GameObject* Bright() const { return _starEnable.Get(); }
  Engine::GameObject* Dull() const { return _starDisable.Get(); }
  void OnDisabled() override { Hide(); }

 protected:
  virtual void Subscribe(DI::SignalBus& bus) = 0;
  std::vector<DI::Subscription> _subscriptions;

 private:
  void Pulse(bool brightAfter);
  void Show(bool bright, bool dull);
  Tween::TweenSystem* _tweens = nullptr;
  Engine::Handle<Engine::GameObject> _starEnable;
  Engine::Handle<Engine::GameObject> _starDisable;
  Tween::Sequence _sequence;
};

class UITimeGoldStarIcon final : public UITimeStarIcon {
 protected:
  void Subscribe(DI::SignalBus& bus) override;
};
class UITimeSilverStarIcon final : public UITimeStarIcon {
 protected:
  void Subscribe(DI::SignalBus& bus) override;
};
class UITimeBronzeStarIcon final : public UITimeStarIcon {
 protected:
  void Subscribe(DI::SignalBus& bus) override;
};

}  // namespace Game::UI
