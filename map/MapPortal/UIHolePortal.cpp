/*
 * Grows a hole in the image's material over a set time, then destroys its own object. Construct
 * prepares the material, EffectStart arms the countdown, and Update does nothing until then. Each
 * later Update turns the time left into a width and height and places the hole anew.
 */
#include "map/MapPortal/UIHolePortal.h"

#include "frame/Cameras/MainCamera.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI::MapPortal {

namespace {
// Shader property ids worked out from the names at compile time, so the per-frame writes look up
// no strings.
constexpr int32_t Hole1 = Render::PropertyToId("_Hole1");
constexpr int32_t Width = Render::PropertyToId("_Width");
constexpr int32_t Height = Render::PropertyToId("_Height");
}  // namespace

const Engine::FieldTable<UIHolePortal>& UIHolePortal::Fields() {
  static const Engine::FieldTable<UIHolePortal> table{{"Timer", &UIHolePortal::Timer},
                                                      {"Decrement", &UIHolePortal::Decrement}};
  return table;
}

void UIHolePortal::Construct(DI::Resolver& resolver) {
  Construct(resolver.TryResolve<Managers::CameraManager::MainCamera>());
}

void UIHolePortal::Construct(Managers::CameraManager::MainCamera* mainCamera) {
  _mainCamera = mainCamera;
  _image = GetGameObject().Get<::UI::Image>();
  _rectTransform = GetGameObject().Get<::UI::RectTransform>();
  // The material is the image's own copy, so the hole does not show in other images that use the
  // same one.
  if (_image) _material = _image->Materials().Own();
  if (_material) _material->SetFloat(Width, 0);
}

// Calling this again before the object is destroyed starts the countdown over from `Timer`.
void UIHolePortal::EffectStart() {
  _timeout = Timer;
  PlaceHole();
  _isStart = true;
}

void UIHolePortal::PlaceHole() {
  if (!_material) return;
  // The object's place on the interface canvas, in screen pixels, as shares of the screen.
  auto* canvas = GetGameObject().GetInParent<::UI::Canvas>();
  // The middle of the screen serves when there is no canvas or the screen has no size, which also
  // avoids dividing by zero. Otherwise, on a 1920 x 1080 screen, a point at (480, 810) becomes
  // (0.25, 0.75).
  Engine::Vec2 share{0.5f, 0.5f};
  if (canvas) {
    const Engine::ScreenSize screen = canvas->Screen();
    const Engine::Vec2 at = canvas->WorldToScreen(GetGameObject().Position());
    if (screen.Width > 0 && screen.Height > 0)
      share = {at.x / static_cast<float>(screen.Width), at.y / static_cast<float>(screen.Height)};
  }
  _material->SetVector(Hole1, {share.x, share.y, 0, 0});
}

void UIHolePortal::Update() {
  if (!_isStart) return;
  Engine::GameObject& object = GetGameObject();
  // An object already due for destruction is left alone, so the countdown does not ask for it
  // twice.
  if (object.IsDestroyRequested()) return;
  // With the defaults, after half a second `_timeout` is 0.5, the width 0.45 * (1 - 0.5 / 1) =
  // 0.225 and the height 1.25 times that, about 0.281.
  _timeout -= object.GetWorld().Time().DeltaTime();
  // A timer of 0 or less opens the hole at once.
  const float w = Decrement * (Timer > 0 ? 1 - _timeout / Timer : 1);
  if (_material) {
    _material->SetFloat(Width, w);
    _material->SetFloat(Height, HeightPerWidth * w);
  }
  // Placed every frame, so the hole follows the object if it or the view moves.
  PlaceHole();
  // The test comes after the drawing values are set, so the last frame may go slightly past the
  // full size: at `_timeout` -0.02 the width is 0.45 * 1.02 = 0.459. The object is destroyed, not
  // hidden, so the effect can run only once.
  if (_timeout < 0) object.GetWorld().Destroy(object);
}

}  // namespace Game::UI::MapPortal
