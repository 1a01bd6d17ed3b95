#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::UI {

// What every bar over an object is made of: an image filled to a fraction (linear or round, as the
// template draws it) and, for some kinds, a second image that spawning switches off, a worker count
// and a button. A bar is moved once to its object's anchor when spawned and does not follow it.
class BarView : public Engine::Component {
 public:
  struct Parts {
    ::UI::Image* Fill = nullptr;
    ::UI::Image* Image = nullptr;
    ::UI::Text* Count = nullptr;
    ::UI::Button* Button = nullptr;
  };
  explicit BarView(Parts parts);

  void Reinitialize(Engine::Vec3 anchor);
  virtual void Despawned() {}
  void SetProgress(float progress);
  float GetProgress() const;
  void SetCount(int count);
  ::UI::Image* GetFill() const { return _fill.Get(); }
  ::UI::Text* GetCount() const { return _count.Get(); }
  ::UI::Button* GetButton() const { return _button.Get(); }

 private:
  Engine::Handle<::UI::Image> _fill;
  Engine::Handle<::UI::Image> _image;
  Engine::Handle<::UI::Text> _count;
  Engine::Handle<::UI::Button> _button;
};

// The parts of a bar template: the image of its child "Fill" (required), the image of its child
// "Image", the first text below it, the button on its root or below. Throws naming a missing fill.
BarView::Parts FindBarParts(Engine::GameObject& root);

}  // namespace Game::UI
