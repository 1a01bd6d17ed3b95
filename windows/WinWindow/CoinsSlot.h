#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Skeleton {
class SkeletalView;
}
namespace UI {
class Text;
}
namespace Engine {
class GameObject;
}

namespace Game::UI::Windows::WinWindow {

// A counter of coins won on the victory screen: its figure, a little animation on every coin and
// the point the coins fly to.
class CoinsSlot final : public Engine::Component {
 public:
  // Authored text, else the text among the children; the skeletal view and the first image among
  // the children.
  ::UI::Text* textCount = nullptr;
  int count = 0;

  void OnStart() override;

  // Plays "2" once, then "idle" looping; one more coin.
  void IncreaseCount();
  // "+" and the count, or "0" for none.
  void UpdateText();
  void ResetSlot();
  Engine::Vec3 GetPoint();

 private:
  void FindParts();

  Skeleton::SkeletalView* _skeletonGraphic = nullptr;
  Engine::GameObject* _point = nullptr;
  bool _found = false;
};

}  // namespace Game::UI::Windows::WinWindow
