#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "hud/UIHint/UIHintRow.h"
#include "kernel/UIHint/IUIHint.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Engine;
class IRandom;
}  // namespace Engine
namespace Render {
class Camera;
class Sprite;
}  // namespace Render
namespace Tween {
class TweenSystem;
}
namespace UI {
class CanvasGroup;
class Image;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace UI
namespace Game::UI {

class IHintProvider;
class IUIIconLocator;

// One pooled hint bubble: the picture of its type (with its tail on the anchor), rows of resource
// items, a move to another side of its object when it would leave the screen, and fades.
class UIHint final : public Engine::Component, public IUIHint {
 public:
  using Callback = std::function<void()>;
  // What the bubble needs besides its own parts; the camera is read anew at each fit (none: no fit).
  struct Services {
    Engine::Engine& Engine;
    Tween::TweenSystem& Tweens;
    Engine::IRandom& Random;
    IUIIconLocator* IconLocator = nullptr;
    std::function<Render::Camera*()> InterfaceCamera;
  };
  struct Parts {
    ::UI::Image* Background = nullptr;
    ::UI::Image* Body = nullptr;
    ::UI::CanvasGroup* CanvasGroup = nullptr;
    ::UI::RectTransform* RectTransform = nullptr;
  };

  UIHint(Services services, Parts parts, UIHintRowPool& rowPool);
  // Reads the authored pivot and the layout, and asks for the sprites of every kind and side.
  void Construct();

  void SetType(UIHintType hintType) override;
  UIHintType GetHintType() const override { return _hintType; }
  void SetPosition(Engine::Vec3 position) override;
  void AddRow(const UIRowDefinition& row) override;
  void FitToScreen() override;
  void FadeVeryFastOut() override { FadeVeryFastOut({}); }

  UIHint& SetImage();
  UIHint& SetBackground();
  UIHint& SetIcon();
  UIHint& SetSmallHint();
  UIHint& SetNormalHint();
  UIHint& SetBackground(bool flag);
  UIHint& ClearIcon();
  UIHint& ClearBackground();
  // Shakes the bubble when its type is an error.
  UIHint& SetErrorAnimation();
  void PlayErrorAnimation();

  // Alpha 0, then up to 1 over 0.3 s after the frame time and 0.1 s.
  void FadeIn(Callback callback);
  void FadeOut(Callback callback) { FadeTo0(0.3f, std::move(callback)); }
  void FadeFastOut(Callback callback) { FadeTo0(0.05f, std::move(callback)); }
  void FadeVeryFastOut(Callback callback) { FadeTo0(0, std::move(callback)); }

  // Pool hooks: a new showing for `provider`, and the return to the pool.
  void Reinitialize(IHintProvider* provider, UIHintType hintType);
  void Despawned();
  void ClearRows();

  IHintProvider* GetProvider() const { return _currentHintProvider; }
  const std::vector<UIHintRow*>& Rows() const { return _hintRows; }
  float Alpha() const;
  // Callbacks to run when the next fade-out completes.
  std::vector<Callback> OnFadeOutCallback;

 private:
  void FadeTo0(float seconds, Callback callback);
  void CompleteFade();
  void ShowSprite(bool background);
  void ShowBody(bool shown);
  void Keep(UIHintType key, std::shared_ptr<const Render::Sprite> sprite);

  Services _services;
  std::vector<UIHintRow*> _hintRows;
  std::unordered_map<int32_t, std::shared_ptr<const Render::Sprite>> _sprites;
  Engine::Handle<::UI::Image> _background;
  Engine::Handle<::UI::Image> _bodyImage;
  Engine::Handle<::UI::CanvasGroup> _canvasGroup;
  IHintProvider* _currentHintProvider = nullptr;
  UIHintRowPool& _hintRowPool;
  UIHintType _hintType = UIHintType::Give;
  Engine::Vec2 _initPivot{0.5f, 0.5f};
  Engine::Handle<::UI::RectTransform> _rectTransform;
  Engine::Handle<::UI::VerticalLayoutGroup> _vlg;
  Tween::TweenHandle _fade;
};

// The bubble's installer: the root's image ("Background"), the image of its child "Body", its
// group alpha and rectangle; then the bubble itself on the root. Throws naming the missing part.
UIHint& InstallUIHint(Engine::GameObject& root, UIHint::Services services, UIHintRowPool& rowPool);

}  // namespace Game::UI
