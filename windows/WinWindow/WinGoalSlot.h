#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace Render {
class Sprite;
}
namespace UI {
class Image;
}

namespace Game::UI::Windows::WinWindow {

// A goal's mark on the victory screen: its icon, and a tick that fades in after a delay.
class WinGoalSlot final : public Engine::Component {
 public:
  // The images of the children "Icon" and "Done".
  void OnStart() override;
  void Update() override;

  void NewIcon(std::shared_ptr<const Render::Sprite> sprite);
  // The tick goes clear, waits `delay` seconds, then comes up over half a second of frames.
  void Done(float delay);

  ::UI::Image* Icon() const { return _icon; }
  ::UI::Image* DoneImage() const { return _done; }

 private:
  void FindImages();
  void SetDoneAlpha(float alpha);

  ::UI::Image* _icon = nullptr;
  ::UI::Image* _done = nullptr;
  bool _running = false;
  float _delay = 0;
  float _remaining = 0;
};

}  // namespace Game::UI::Windows::WinWindow
