#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace UI {

// Where a layout group puts its row or column of children when they do not fill its rect.
enum class ChildAlignment : int32_t {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

struct Padding {
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float Bottom = 0;
};

// Lines up the active children of its element, in sibling order, each at its own size: a row
// (horizontal) or a column (vertical), inside the padding, `Spacing` units apart, the whole line
// placed by the child alignment. The UI system rebuilds every group whenever it lays the interface
// out; ForceRebuild places the children at once (for code that reads their positions in the frame
// it added them).
class LayoutGroup : public Engine::Component {
 public:
  bool IsHorizontal() const { return _horizontal; }
  const Padding& GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { _padding = padding; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  ChildAlignment Alignment() const { return _alignment; }
  void SetAlignment(ChildAlignment alignment) { _alignment = alignment; }

  void ForceRebuild();

 protected:
  explicit LayoutGroup(bool horizontal) : _horizontal(horizontal) {}

 private:
  bool _horizontal;
  Padding _padding;
  float _spacing = 0;
  ChildAlignment _alignment = ChildAlignment::UpperLeft;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace UI

namespace Engine {
class GameObject;
}

namespace UI {

// Places every element below `root` (parents first) and rebuilds its layout groups, as the UI system
// does when it lays the interface out: for a tree read before the next frame's layout.
void LayOutTree(Engine::GameObject& root);

}  // namespace UI
