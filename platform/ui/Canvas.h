#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace UI {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of interface elements. Only the overlay is drawn for now: element positions are
// screen pixels, origin bottom-left, y up. A canvas below another canvas is part of that one's tree.
class Canvas : public Engine::Component {
 public:
  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // Root canvases draw in ascending sort order; ties in engine order.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // The pixel size a root canvas covers. The UI system keeps it equal to the screen and places the
  // canvas object so its lower-left corner sits at the screen origin.
  Engine::ScreenSize Screen() const { return _screen; }
  void SetScreen(Engine::ScreenSize screen);
  bool IsRootCanvas() const;

  void OnCreated() override { SetScreen(_screen); }

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Engine::ScreenSize _screen;
};

}  // namespace UI
