/*
 * Runs one bubble through its showings. Construct asks once for the pictures and keeps them by
 * type and side flags; after that the pool calls Reinitialize for each showing and Despawned at
 * its end. Within a showing, the type chooses the picture, the picture sets padding and pivot, and
 * FitToScreen may add side flags, which choose the picture again. Fades share one tween handle, so
 * starting one first completes the one before it, callbacks included.
 */
#include "hud/UIHint/UIHint.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "kernel/UIHint/IHintProvider.h"
#include "kernel/UIHint/UIRowDefinition.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI {

namespace {

constexpr UIHintType Kinds[] = {UIHintType::ErrorNoResources, UIHintType::ErrorNoFreeWorkers,
                                UIHintType::ErrorNoFreeWorkersDouble, UIHintType::ErrorNoFreeDinosaurs,
                                UIHintType::ErrorNoFreeMainHero, UIHintType::ErrorNoPath,
                                UIHintType::ErrorNoPathHome, UIHintType::Give,
                                UIHintType::Require, UIHintType::ErrorNeedFood,
                                UIHintType::NeedWater};
constexpr UIHintType Sides[] = {UIHintType::Up, UIHintType::Down, UIHintType::Left, UIHintType::Right};

// True when at least one of `flags` is set, not necessarily all of them.
bool Has(UIHintType type, UIHintType flags) { return (type & flags) != static_cast<UIHintType>(0); }

}  // namespace

UIHint::UIHint(Services services, Parts parts, UIHintRowPool& rowPool)
    : _services(std::move(services)),
      _background(parts.Background),
      _bodyImage(parts.Body),
      _canvasGroup(parts.CanvasGroup),
      _hintRowPool(rowPool),
      _rectTransform(parts.RectTransform) {}

void UIHint::Construct() {
  // Kept because each picture shown overwrites the pivot; Despawned puts this one back.
  if (auto* rect = _rectTransform.Get()) _initPivot = rect->Pivot();
  _vlg = GetGameObject().Get<::UI::VerticalLayoutGroup>();
  if (!_services.IconLocator) return;
  Engine::Handle<Engine::Component> self(this);
  for (UIHintType side : Sides)
    for (UIHintType kind : Kinds) {
      // With 11 kinds and 4 sides this makes 44 requests. The answer may come after the bubble is
      // gone, so the callback holds a handle and checks it instead of capturing `this`.
      _services.IconLocator->GetHintIconAsync(kind | side, [self, kind, side](std::shared_ptr<const Render::Sprite> sprite) {
        auto* hint = static_cast<UIHint*>(self.Get());
        if (!hint || !sprite) return;
        // Up is the default side and carries no flag; left and right serve their lower corners too.
        // No-free-workers pictures also say that there are no workers at all.
        for (UIHintType k : {kind, UIHintType::ErrorNoWorkers}) {
          // The second pass counts only for ErrorNoFreeWorkers, whose picture is stored again
          // under ErrorNoWorkers; every other kind is stored once.
          if (k == UIHintType::ErrorNoWorkers && kind != UIHintType::ErrorNoFreeWorkers) continue;
          if (side == UIHintType::Up) {
            hint->Keep(k, sprite);
          } else if (side == UIHintType::Down) {
            hint->Keep(k | UIHintType::Down, sprite);
          } else {
            // FitToScreen can set Down together with a side, so a Left picture is stored under
            // both Left and Left with Down. Without the second key the lookup for a lower corner
            // would find nothing.
            hint->Keep(k | side, sprite);
            hint->Keep(k | side | UIHintType::Down, sprite);
          }
        }
      });
    }
}

// Only stores the picture: one that arrives while its bubble is showing appears at the next
// SetImage.
void UIHint::Keep(UIHintType key, std::shared_ptr<const Render::Sprite> sprite) {
  _sprites[static_cast<int32_t>(key)] = std::move(sprite);
}

void UIHint::SetType(UIHintType hintType) {
  _hintType = hintType;
  SetImage();
}

void UIHint::SetPosition(Engine::Vec3 position) { GetGameObject().SetPosition(position); }

void UIHint::AddRow(const UIRowDefinition& row) {
  // The row still belongs to the row pool; the bubble just keeps a pointer to it until ClearRows
  // hands it back.
  _hintRows.push_back(&_hintRowPool.Spawn(GetGameObject(), row));
}

// The first match wins. Types that carry resource rows use the root image as a frame around them,
// the listed errors and needs use the body picture, and a type with no flag from either list gets
// the body picture at half scale.
UIHint& UIHint::SetImage() {
  if (Has(_hintType, UIHintType::Give | UIHintType::Require | UIHintType::ErrorNoResources)) return SetBackground();
  if (Has(_hintType, UIHintType::ErrorNoFreeWorkers | UIHintType::ErrorNoWorkers | UIHintType::ErrorNoFreeWorkersDouble |
                         UIHintType::ErrorNoPath | UIHintType::ErrorNoFreeDinosaurs | UIHintType::ErrorNeedFood |
                         UIHintType::NeedWater | UIHintType::ErrorNoFreeMainHero))
    return SetIcon();
  SetIcon();
  return SetSmallHint();
}

UIHint& UIHint::SetBackground() {
  ShowSprite(true);
  return *this;
}

UIHint& UIHint::SetIcon() {
  ShowSprite(false);
  return *this;
}

void UIHint::ShowSprite(bool background) {
  // The key is the exact type, side flags included, so a combination that was never stored finds
  // no picture.
  auto found = _sprites.find(static_cast<int32_t>(_hintType));
  if (found == _sprites.end()) return;  // not arrived, or no picture for this type: left as it was
  const Render::Sprite& sprite = *found->second;
  ::UI::Image* shown = background ? _background.Get() : _bodyImage.Get();
  // Exactly one of the two images is visible: turning one on turns the other off.
  SetBackground(background);
  ShowBody(!background);
  if (shown) shown->SetSprite(found->second);
  if (auto* vlg = _vlg.Get()) {
    const Render::SpriteBorder& b = sprite.Border();
    // A frame's border becomes the padding, so the rows lie inside its edge; fractions are cut
    // off, so a border of 12.7 pads by 12. An icon needs no padding, and zeroing it removes what
    // an earlier frame left.
    if (background)
      vlg->SetPadding({std::trunc(b.Left), std::trunc(b.Right), std::trunc(b.Top), std::trunc(b.Bottom)});
    else
      vlg->SetPadding({});
  }
  // The tail drawn into the picture sits on the anchor: the pivot is the picture's own.
  if (auto* rect = _rectTransform.Get()) rect->SetPivotKeepingPosition(sprite.Pivot());
}

UIHint& UIHint::SetSmallHint() {
  GetGameObject().SetLocalScale({0.5f, 0.5f, 0.5f});
  return *this;
}

UIHint& UIHint::SetNormalHint() {
  GetGameObject().SetLocalScale({1, 1, 1});
  return *this;
}

UIHint& UIHint::SetBackground(bool flag) {
  if (auto* image = _background.Get()) image->SetEnabled(flag);
  return *this;
}

UIHint& UIHint::ClearIcon() {
  ShowBody(false);
  return SetNormalHint();
}

void UIHint::ShowBody(bool shown) {
  // The body's object goes too, so that the rows' column does not keep room for a hidden picture.
  if (auto* image = _bodyImage.Get()) image->GetGameObject().SetActive(shown);
}

UIHint& UIHint::ClearBackground() {
  if (auto* image = _background.Get()) image->SetEnabled(false);
  return SetNormalHint();
}

UIHint& UIHint::SetErrorAnimation() {
  // Goes by the text ToString gives for the type, so the shake depends on "Error" being part of
  // that text.
  if (ToString(_hintType).find("Error") != std::string::npos) PlayErrorAnimation();
  return *this;
}

void UIHint::PlayErrorAnimation() {
  Engine::GameObject& root = GetGameObject();
  // Finishes a tween still running on the root, so that a new shake does not start from a position
  // the old one had displaced.
  if (_services.Tweens.IsTweening(root)) _services.Tweens.Complete(root, true);
  Tween::ShakeSettings shake;
  shake.DurationSeconds = 0.5f;
  shake.Strength = {5, 5};
  shake.Vibrato = 10;
  shake.Randomness = 90;
  shake.Snapping = false;
  shake.FadeOut = true;
  Tween::ShakePosition(_services.Tweens, root, shake, _services.Random);
}

// Lays out the rows, compares the bubble's corners with the screen limits and moves it to another
// side of its object where it crosses one. Call it after the type, position and rows are set,
// since it measures what is there. Without a rectangle, camera or provider only the layout is
// done.
void UIHint::FitToScreen() {
  // Rows added just before count: lay them out now, then the bubble.
  for (UIHintRow* row : _hintRows)
    if (auto* group = row->GetGameObject().Get<::UI::LayoutGroup>()) group->ForceRebuild();
  if (auto* vlg = _vlg.Get()) vlg->ForceRebuild();
  auto* rect = _rectTransform.Get();
  Render::Camera* camera = _services.InterfaceCamera ? _services.InterfaceCamera() : nullptr;
  if (!rect || !camera || !_currentHintProvider) return;
  const std::array<Engine::Vec3, 4> corners = rect->WorldCorners();
  const Engine::ScreenSize screen = _services.Engine.Screen();
  const auto w = static_cast<float>(screen.Width), h = static_cast<float>(screen.Height);
  // On a 1920 by 1080 screen the left limit is x = 240 and the top limit y = 877.5. The second
  // point also gives the right limit, which is the full width, x = 1920.
  const Engine::Vec3 left = camera->ScreenToWorld({w * 0.125f, 0}, screen);
  const Engine::Vec3 top = camera->ScreenToWorld({w, h - h * 0.1875f}, screen);
  auto any = [&corners](auto test) {
    for (const Engine::Vec3& corner : corners)
      if (test(corner)) return true;
    return false;
  };
  // Each test reads the corners from before any move, so a bubble moved down is still tested where it was.
  if (any([&](const Engine::Vec3& c) { return c.y > top.y; })) {
    // Side flags add up while positions replace each other: a bubble over both the top and the
    // left limit ends with Down and Right set, shows the lower corner picture and stands at the
    // provider's Right position.
    _hintType = _hintType | UIHintType::Down;
    SetImage();
    SetPosition(_currentHintProvider->GetHintPosition(EHintPositionType::Down));
  }
  if (any([&](const Engine::Vec3& c) { return c.x < left.x; })) {
    _hintType = _hintType | UIHintType::Right;
    SetImage();
    SetPosition(_currentHintProvider->GetHintPosition(EHintPositionType::Right));
  }
  if (any([&](const Engine::Vec3& c) { return c.x > top.x; })) {
    _hintType = _hintType | UIHintType::Left;
    SetImage();
    SetPosition(_currentHintProvider->GetHintPosition(EHintPositionType::Left));
  }
}

float UIHint::Alpha() const {
  auto* group = _canvasGroup.Get();
  return group ? group->Alpha() : 0;
}

void UIHint::CompleteFade() {
  // Completing instead of dropping the fade runs its callbacks, so a bubble that was on its way
  // out still gets returned to the pool.
  if (_fade.IsActive()) _fade.Complete(true);
  _fade = {};
}

void UIHint::FadeIn(Callback callback) {
  auto* group = _canvasGroup.Get();
  if (!group) return;
  group->SetAlpha(0);
  CompleteFade();
  _fade = Tween::ToFloat(_services.Tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, 0.3f);
  // With a frame time of 0.016 s the fade starts after 0.116 s and reaches full alpha at about
  // 0.416 s.
  _fade.SetDelay(_services.Engine.Time().DeltaTime() + 0.1f);
  if (callback) _fade.OnComplete(std::move(callback));
}

void UIHint::FadeTo0(float seconds, Callback callback) {
  OnFadeOutCallback.push_back(std::move(callback));
  CompleteFade();
  // The fade takes the whole list with it, so a callback added later belongs to the next fade-out
  // and none runs twice.
  std::vector<Callback> callbacks = std::move(OnFadeOutCallback);
  OnFadeOutCallback.clear();
  auto run = [callbacks = std::move(callbacks)] {
    for (const Callback& c : callbacks)
      if (c) c();
  };
  auto* group = _canvasGroup.Get();
  // On this path the callbacks run before the call returns, so the caller must be ready for the
  // bubble to be back in the pool by then.
  if (!group || seconds <= 0) {
    // At once: a bubble told to vanish is not drawn for even one more frame.
    if (group) group->SetAlpha(0);
    run();
    return;
  }
  _fade = Tween::ToFloat(_services.Tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, seconds);
  _fade.OnComplete(std::move(run));
}

// Starts a showing with the bubble invisible until FadeIn. Old rows go first and the position and
// picture are set before the fit, because the fit measures all of them. With a null provider the
// bubble keeps its position and is not fitted.
void UIHint::Reinitialize(IHintProvider* provider, UIHintType hintType) {
  if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
  _currentHintProvider = provider;
  ClearRows();
  if (provider) SetPosition(provider->GetHintPosition(EHintPositionType::Up));
  _hintType = hintType;
  SetImage();
  FitToScreen();
}

void UIHint::Despawned() {
  _fade = {};  // the fade that returned it, completing now
  ClearRows();
  // Undoes the pivot taken from the last picture, so the next showing starts from the template's
  // own.
  if (auto* rect = _rectTransform.Get()) rect->SetPivot(_initPivot);
  GetGameObject().SetPosition({1, 1, 1});
  if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
  _currentHintProvider = nullptr;
}

void UIHint::ClearRows() {
  for (UIHintRow* row : _hintRows) _hintRowPool.Despawn(*row);
  _hintRows.clear();
}

// Every part is checked before the component is added, so a faulty template throws without leaving
// a half-built bubble on the root. Construct has to follow Add, since it looks up the layout on
// the bubble's own object.
UIHint& InstallUIHint(Engine::GameObject& root, UIHint::Services services, UIHintRowPool& rowPool) {
  UIHint::Parts parts;
  parts.Background = root.Get<::UI::Image>();
  Engine::GameObject* body = root.Find("Body");
  parts.Body = body ? body->Get<::UI::Image>() : nullptr;
  parts.CanvasGroup = root.Get<::UI::CanvasGroup>();
  parts.RectTransform = root.Get<::UI::RectTransform>();
  auto need = [&root](bool present, const char* what) {
    if (!present) throw std::runtime_error("the hint template \"" + root.Name() + "\" has no " + what);
  };
  need(parts.Background, "image on its root");
  need(parts.Body, "image on its child \"Body\"");
  need(parts.CanvasGroup, "group alpha on its root");
  need(parts.RectTransform, "rectangle on its root");
  UIHint& hint = root.Add<UIHint>(std::move(services), parts, rowPool);
  hint.Construct();
  return hint;
}

}  // namespace Game::UI
