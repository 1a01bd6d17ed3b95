#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Render {
class Camera;
}

namespace UI {

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of interface elements. A canvas below another canvas is part of that one's tree.
// An overlay canvas places its elements in screen pixels (origin bottom-left, y up). A camera canvas
// covers its camera's view: its root sits at the camera and is scaled so that its rect fills the
// view, so element world positions are that camera's world units, and it is drawn and hit-tested
// through that camera. A camera canvas without a camera draws as an overlay. Either way a canvas
// scaler on the root divides the screen into its reference units (see CanvasScaler).
class Canvas : public Engine::Component {
 public:
  RenderMode GetRenderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode) { _renderMode = mode; }
  // Root canvases draw in ascending sort order; ties in engine order.
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // The camera a camera canvas is drawn through; none once its object is gone.
  Render::Camera* WorldCamera() const;
  void SetWorldCamera(Render::Camera* camera);
  // The camera this canvas is actually drawn through: its camera in camera mode, else none.
  Render::Camera* DrawingCamera() const;

  // The pixel size a root canvas covers. The UI system keeps it equal to the screen and places the
  // canvas object on it (see the class comment).
  Engine::ScreenSize Screen() const { return _screen; }
  void SetScreen(Engine::ScreenSize screen);
  bool IsRootCanvas() const;
  // Screen pixels per unit of the canvas's own rect: its scaler's factor, else 1.
  float ScaleFactor() const;
  // The root rect's size in canvas units: the screen divided by the scale factor.
  Engine::Vec2 CanvasSize() const;

  // Screen pixels of a world point of this canvas's tree, and back.
  Engine::Vec2 WorldToScreen(Engine::Vec3 world) const;
  Engine::Vec2 ScreenToWorld(Engine::Vec2 screenPoint) const;
  // Screen pixels per world unit of this canvas's tree (1 for an overlay).
  float PixelsPerWorldUnit() const;

  void OnCreated() override { SetScreen(_screen); }

 private:
  void Place();

  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Engine::ScreenSize _screen;
  Engine::Handle<Engine::Component> _camera;
  float _placedFactor = 1;
};

}  // namespace UI
