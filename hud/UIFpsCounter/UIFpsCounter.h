#pragma once
#include <string>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class ITime;
}

namespace Game::UI {

// The developer's frame-rate readout on the global canvas: hidden until developer mode is switched
// on, counting all the while.
class UIFpsCounter final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& bus, const Engine::ITime& time);
  void Update() override;

  float updateRateSeconds = 2;
  std::string FormattedString = "{0} FPS";
  float Rate() const { return _rate; }

 private:
  const Engine::ITime* _time = nullptr;
  int _frames = 0;
  float _accumulated = 0;
  float _rate = 0;
  DI::Subscription _devMode;
};

}  // namespace Game::UI
