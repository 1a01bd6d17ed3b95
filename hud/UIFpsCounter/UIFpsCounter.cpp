/*
 * Averages the frame rate over short windows and writes it into the text on its own object.
 * Developer-mode signals only switch the label's visibility, so counting continues while it is
 * hidden.
 */
#include "hud/UIFpsCounter/UIFpsCounter.h"

#include <cmath>

#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"

namespace Game::UI {

void UIFpsCounter::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<DI::SignalBus>(), resolver.Resolve<HudContext>().Engine.Time());
}

void UIFpsCounter::Construct(DI::SignalBus& bus, const Engine::ITime& time) {
  _time = &time;
  if (auto* label = GetGameObject().Get<::UI::Text>()) label->SetEnabled(false);
  _devMode = bus.Subscribe<Helpers::DevModeManager::Signals::DevModeChangedSignal>(
      [this](const Helpers::DevModeManager::Signals::DevModeChangedSignal& s) {
        if (auto* label = GetGameObject().Get<::UI::Text>()) label->SetEnabled(s.Flag);
      });
}

void UIFpsCounter::Update() {
  if (!_time) return;
  ++_frames;
  _accumulated += _time->UnscaledDeltaTime();
  // The setting divides one second: 2 gives a window of 0.5 s. At 0.03 s per frame the 17th frame
  // passes it with 0.51 s, so the rate is 17 / 0.51, shown as "33 FPS". Unscaled time keeps the
  // result independent of the game's time scale.
  if (_accumulated <= 1 / updateRateSeconds) return;
  _rate = static_cast<float>(_frames) / _accumulated;
  if (auto* label = GetGameObject().Get<::UI::Text>()) {
    std::string text = FormattedString;
    if (auto at = text.find("{0}"); at != std::string::npos)
      text.replace(at, 3, std::to_string(static_cast<int>(std::lround(_rate))));
    label->SetText(text);
  }
  _frames = 0;
  _accumulated = 0;
}

}  // namespace Game::UI
