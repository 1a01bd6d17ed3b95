#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace UI {

class Canvas;
class Graphic;
class RectTransform;

// A gamepad push on the selection.
enum class MoveDirection { Left, Up, Right, Down };

// The scene's pointer router: answers whether the pointer is over the interface, so world picking
// can leave such touches alone, and hands presses and releases to the elements under them.
class EventSystem : public Engine::Component {
 public:
  static constexpr int StillHoverCheckFrames = 10;

  // True when a raycast-target image or text under `screenPosition` (pixels, origin bottom-left) is
  // active, enabled, on an active root canvas, and every canvas group above it is interactable and
  // blocks raycasts. Alpha plays no part: a faded-out element still blocks unless its group says not to.
  bool IsPointerOverUI(Engine::Vec2 screenPosition) const;

  // The graphic a pointer ray stops on: of the enabled raycast targets under the point whose canvas
  // groups all block raycasts, the one drawn last (root canvases by sort order, then hierarchy
  // order). None when nothing is hit.
  Graphic* RaycastTop(Engine::Vec2 screenPosition) const;

  // One frame's pointer (the mouse button is finger 0 on the desktop). A touch that begins presses the
  // nearest object, at or above the graphic it hits, that carries pointer handlers; the end of that
  // touch releases the object and, when it ends over the same object, clicks it. A cancelled touch
  // only releases. Enter and exit: a present mouse enters the object it hovers and exits it when it
  // hovers another or none (before this frame's presses), looked for when it moves and every
  // StillHoverCheckFrames frames while it stays; a finger enters its object as it presses it and
  // exits it after its release. The UI system calls this once a frame, before the game's input
  // services.
  void Route(const Engine::InputSnapshot& input);

  // The object the mouse hovers now, if any.
  Engine::GameObject* Hovered() const { return _hovered.Get(); }
  // The control the gamepad acts on; none when nothing is selected or the selected object is gone.
  Engine::GameObject* CurrentSelected() const { return _selected.Get(); }
  // Selects `object`; when that moves the selection onto it, its ISelectHandlers hear it.
  void SetSelected(Engine::GameObject* object);
  void ClearSelected() { Deselect(); }

  // Gamepad navigation inside `scope` (the window on top): the controls taken are the buttons,
  // sliders and toggles under it that can be used now. Up and down move the selection to the nearest
  // such control that way; left and right step a selected slider and otherwise move the same way
  // across. A selection outside the scope (or none) goes to the scope's first control. True when
  // something changed.
  bool Move(MoveDirection direction, const Engine::GameObject& scope);
  // The pad's accept on the selection inside `scope`: clicks a button, flips a toggle. True when it
  // acted.
  bool Submit(const Engine::GameObject& scope);
  // The usable control selected inside `scope`, if any.
  Engine::GameObject* SelectedIn(const Engine::GameObject& scope) const;

 private:
  struct Press {
    Engine::Handle<Engine::GameObject> Target;
    bool Entered = false;  // a finger's press, which exits its object on release
  };
  void Hover(Engine::Vec2 screenPosition);
  void Select(Engine::GameObject* object);
  // Drops the selection; its object's ISelectHandlers hear it left.
  void Deselect();

  // The root canvases' trees with their graphics, in hierarchy order, for the pointer's hit test:
  // objects without a graphic in their subtree are left out. Made again only when objects,
  // graphics, canvases or rects came, went or moved.
  struct RayNode {
    Engine::GameObject* Object = nullptr;
    uint32_t SubtreeEnd = 0;  // the first node after its subtree
    uint32_t FirstTarget = 0, TargetCount = 0;
  };
  struct RayTarget {
    Graphic* Target = nullptr;
    RectTransform* Rect = nullptr;
  };
  struct RayTree {
    Canvas* Root = nullptr;
    uint32_t FirstNode = 0, NodeCount = 0;
  };
  struct RayTargets {
    bool Valid = false;
    uint64_t Hierarchy = 0, Graphics = 0, Canvases = 0, Rects = 0;
    std::vector<RayTree> Trees;
    std::vector<RayNode> Nodes;
    std::vector<RayTarget> Targets;
  };
  const RayTargets& Targets() const;
  void CollectTargets(Engine::GameObject& object) const;
  mutable RayTargets _targets;

  // Per finger, the object its press went to.
  std::map<int, Press> _pressed;
  Engine::Handle<Engine::GameObject> _hovered;
  Engine::Vec2 _hoverPosition;
  int _stillFrames = 0;
  bool _hoverChecked = false;
  Engine::Handle<Engine::GameObject> _selected;
};

}  // namespace UI
