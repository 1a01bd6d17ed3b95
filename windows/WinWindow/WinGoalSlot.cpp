/*
 * Shows one goal as an icon and fades its tick in on a timer stepped by frame updates. Done sets
 * the delay and the fade time, and Update spends the delay first and the fade second.
 */
#include "windows/WinWindow/WinGoalSlot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace Game::UI::Windows::WinWindow {

namespace {
constexpr float TickSeconds = 0.5f;

::UI::Image* ImageOf(const Engine::GameObject& root, const char* name) {
  Engine::GameObject* child = root.Find(name);
  return child ? child->GetInChildren<::UI::Image>(true) : nullptr;
}
}  // namespace

void WinGoalSlot::FindImages() {
  // NewIcon and Done also come through here, so they work before OnStart has run.
  if (_icon || _done) return;
  _icon = ImageOf(GetGameObject(), "Icon");
  _done = ImageOf(GetGameObject(), "Done");
}

void WinGoalSlot::OnStart() { FindImages(); }

void WinGoalSlot::NewIcon(std::shared_ptr<const Render::Sprite> sprite) {
  FindImages();
  if (_icon) _icon->SetSprite(std::move(sprite));
}

void WinGoalSlot::SetDoneAlpha(float alpha) {
  if (!_done) return;
  Engine::Color color = _done->GetColor();
  color.a = alpha;
  _done->SetColor(color);
}

void WinGoalSlot::Done(float delay) {
  FindImages();
  SetDoneAlpha(0);
  _delay = delay;
  _remaining = TickSeconds;
  _running = true;
}

void WinGoalSlot::Update() {
  if (!_running) return;
  const float dt = GetGameObject().GetWorld().Time().DeltaTime();
  if (_delay > 0) {
    _delay -= dt;
    return;
  }
  if (_remaining > 0) {
    // The alpha rises as _remaining falls: at 0.5 left it is 0, at 0.1 left it is 0.8. The exact 1
    // is set after the countdown.
    SetDoneAlpha((TickSeconds - _remaining) / TickSeconds);
    _remaining -= dt;
    return;
  }
  SetDoneAlpha(1);
  _running = false;
}

}  // namespace Game::UI::Windows::WinWindow
