#include "app/game/HeadlessTapper.h"

#include <fmt/format.h>

#include <stdexcept>

#include "frame/Canvases/UIGameCanvas.h"
#include "hud/UIBooster/UIBoosterSlot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace {
Engine::HeadlessBackend& HeadlessOf(Engine::Engine& engine) {
  auto* backend = dynamic_cast<Engine::HeadlessBackend*>(&engine.Backend());
  if (!backend) throw std::logic_error("HeadlessTapper: the engine has no headless back end");
  return *backend;
}
}  // namespace

HeadlessTapper::HeadlessTapper(Engine::Engine& engine, std::function<void(const std::string&)> print, int gapFrames)
    : _engine(engine), _backend(HeadlessOf(engine)), _print(std::move(print)), _gapFrames(gapFrames) {}

void HeadlessTapper::BeforeFrame() {
  if (_pressed) {
    _backend.Next().Touches.push_back({0, Engine::TouchPhase::Ended, {_x, _y}, {}});
    _pressed = false;
    _wait = _gapFrames;
    return;
  }
  if (_wait > 0) {
    --_wait;
    return;
  }
  auto& world = _engine.GetWorld();
  auto* events = world.FindFirst<::UI::EventSystem>();
  std::string what = "the corner";
  _x = 2;
  _y = 2;
  if (events) {
    bool fading = false;
    for (auto* button : world.FindAll<::UI::Button>()) {
      auto* rect = button->GetGameObject().Get<::UI::RectTransform>();
      if (!rect || !button->IsInteractableNow()) continue;
      // The way back out of a level is never what the run is after.
      if (button->GetGameObject().Name() == "CancelButton") continue;
      // Only the windows' buttons: a HUD control (the pause button, a spell) is the player's choice.
      if (button->GetGameObject().Root().Get<::Game::UI::UIGameCanvas>()) continue;
      // Nor a booster of the briefing: which boosters a level starts with is the player's choice.
      if (button->GetGameObject().Get<::Game::UI::UIBoosterSlot>()) continue;
      // A window fading in or out is not tapped: a tap on a closing one would only start its
      // fade again, and a player waits for it.
      if (::UI::CanvasGroup::ChainAlpha(button->GetGameObject()) < 1) {
        fading = true;
        continue;
      }
      Engine::Rect area = rect->WorldRect();
      Engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
      // Only a button that a tap at its centre would reach, not one under a window.
      auto* hit = events->RaycastTop(centre);
      bool reached = false;
      for (auto* o = hit ? &hit->GetGameObject() : nullptr; o && !reached; o = o->Parent())
        reached = o == &button->GetGameObject();
      if (!reached) continue;
      _x = centre.x;
      _y = centre.y;
      what = button->GetGameObject().Path();
      fading = false;
      break;
    }
    if (fading && what == "the corner") return;
  }
  _backend.Next().Touches.push_back({0, Engine::TouchPhase::Began, {_x, _y}, {}});
  _pressed = true;
  _print(fmt::format("tap: {0} at ({1:.0f}, {2:.0f})", what, _x, _y));
}

}  // namespace Game
