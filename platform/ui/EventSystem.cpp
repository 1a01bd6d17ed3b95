/*
 * Routes pointers and the gamepad to interface objects through two separate hit tests and one
 * selection. IsPointerOverUI runs over a flattened copy of the canvas trees, which Targets
 * rebuilds when a revision number changes, while RaycastTop walks the live hierarchy and lets the
 * last hit win. Route settles the mouse hover first and then takes the frame's touches, keeping
 * each finger's press by id until it ends or is cancelled. Move and Submit act on the selected
 * control, which SelectedIn checks afresh on each call. Hovered, pressed and selected objects are
 * held by handles, because handlers may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace UI {

namespace {
bool TakesRays(const Graphic& graphic, Engine::Vec2 point) {
  if (!graphic.Enabled() || !graphic.RaycastTarget()) return false;
  auto* rect = graphic.GetRectTransform();
  return rect && rect->WorldRect().Contains(point);
}

// The last graphic under `point` in drawing order within the active subtree of `object`.
void FindTop(const Engine::GameObject& object, Engine::Vec2 point, bool blocking, Graphic*& top) {
  // Asking the object's own flag is enough below the start: the walk turns back at an inactive
  // object and never reaches its children.
  if (!object.ActiveSelf()) return;
  // The flag is passed by value, so a group that lets rays through affects its own object and
  // descendants but not its siblings.
  for (auto* group : object.GetAll<CanvasGroup>())
    if (group->Enabled() && !group->BlocksRaycasts()) blocking = false;
  if (blocking)
    for (auto* graphic : object.GetAll<Graphic>())
      if (TakesRays(*graphic, point)) top = graphic;
  // A group that lets rays through does so for its whole subtree, but a subtree is walked anyway:
  // nothing below it can be hit, and the walk is short.
  for (auto* child : object.Children()) FindTop(*child, point, blocking, top);
}

// The nearest object at or above `object` with pointer handlers.
Engine::GameObject* HandlerObject(Engine::GameObject& object) {
  // The search starts at the hit object itself, so its own handlers win over those of a parent.
  for (Engine::GameObject* o = &object; o; o = o->Parent())
    if (o->Get<IPointerHandler>()) return o;
  return nullptr;
}

template <typename F>
void ForEachHandler(Engine::GameObject& object, F&& call) {
  // A handler may add or remove components: the handlers of this moment are called.
  for (auto* handler : object.GetAll<IPointerHandler>()) call(*handler);
}
}  // namespace

void EventSystem::CollectTargets(Engine::GameObject& object) const {
  RayTargets& kept = _targets;
  // The node is remembered by index, since the recursion below grows the vector and could leave a
  // reference dangling.
  const size_t at = kept.Nodes.size();
  RayNode node;
  node.Object = &object;
  node.FirstTarget = static_cast<uint32_t>(kept.Targets.size());
  for (auto* graphic : object.GetAll<Graphic>()) kept.Targets.push_back({graphic, graphic->GetRectTransform()});
  node.TargetCount = static_cast<uint32_t>(kept.Targets.size()) - node.FirstTarget;
  kept.Nodes.push_back(node);
  for (auto* child : object.Children()) CollectTargets(*child);
  // Nothing was added after this node and it has no graphics, so it is still the last one and can
  // be popped without leaving targets behind. Children have pruned themselves by now, so a whole
  // branch without graphics disappears from the bottom up.
  if (kept.Nodes.size() == at + 1 && node.TargetCount == 0)
    kept.Nodes.pop_back();
  else
    kept.Nodes[at].SubtreeEnd = static_cast<uint32_t>(kept.Nodes.size());
}

const EventSystem::RayTargets& EventSystem::Targets() const {
  auto& world = GetWorld();
  RayTargets& kept = _targets;
  const uint64_t hierarchy = world.HierarchyRevision(), graphics = world.TypeChanges<Graphic>(),
                 canvases = world.TypeChanges<Canvas>(), rects = world.TypeChanges<RectTransform>();
  // All four numbers must match, because the copy holds raw pointers to objects, graphics,
  // canvases and rects.
  if (kept.Valid && kept.Hierarchy == hierarchy && kept.Graphics == graphics && kept.Canvases == canvases &&
      kept.Rects == rects)
    return kept;
  kept.Trees.clear();
  kept.Nodes.clear();
  kept.Targets.clear();
  // Nothing here tests for active or enabled; IsPointerOverUI asks that at each call, so the copy
  // need not record it.
  for (auto* canvas : world.FindAll<Canvas>(true)) {
    if (!canvas->IsRootCanvas()) continue;
    RayTree tree;
    tree.Root = canvas;
    tree.FirstNode = static_cast<uint32_t>(kept.Nodes.size());
    CollectTargets(canvas->GetGameObject());
    tree.NodeCount = static_cast<uint32_t>(kept.Nodes.size()) - tree.FirstNode;
    if (tree.NodeCount > 0) kept.Trees.push_back(tree);
  }
  kept.Valid = true;
  kept.Hierarchy = hierarchy;
  kept.Graphics = graphics;
  kept.Canvases = canvases;
  kept.Rects = rects;
  return kept;
}

// Trees are taken in no particular drawing order, since the first hit already settles the answer.
bool EventSystem::IsPointerOverUI(Engine::Vec2 screenPosition) const {
  const RayTargets& kept = Targets();
  for (const RayTree& tree : kept.Trees) {
    const Canvas& canvas = *tree.Root;
    if (!canvas.Enabled() || !canvas.GetGameObject().ActiveInHierarchy()) continue;
    // A camera canvas's elements are hit where its camera shows them.
    const Engine::Vec2 point = canvas.DrawingCamera() ? canvas.ScreenToWorld(screenPosition) : screenPosition;
    // The loop header has no step: the body moves on by one node or jumps over a subtree. With
    // root 0, panel 1, its label 2 and a button 3, the panel's SubtreeEnd is 3, so an inactive
    // panel leads from 1 straight to 3.
    for (uint32_t i = tree.FirstNode, end = tree.FirstNode + tree.NodeCount; i < end;) {
      const RayNode& node = kept.Nodes[i];
      // The tree's root is active (asked above); below it, an inactive object hides its subtree.
      if (i != tree.FirstNode && !node.Object->ActiveSelf()) {
        i = node.SubtreeEnd;
        continue;
      }
      for (uint32_t t = node.FirstTarget; t < node.FirstTarget + node.TargetCount; ++t) {
        const RayTarget& target = kept.Targets[t];
        const Graphic& graphic = *target.Target;
        if (!graphic.Enabled() || !graphic.RaycastTarget() || !target.Rect) continue;
        if (!target.Rect->WorldRect().Contains(point)) continue;
        // The climb through the ancestors' groups comes last, so it is made only for graphics that
        // contain the point. Unlike RaycastTop, this test also wants every group to be
        // interactable.
        if (CanvasGroup::ChainInteractable(*node.Object) && CanvasGroup::ChainBlocksRaycasts(*node.Object)) return true;
      }
      ++i;
    }
  }
  return false;
}

Graphic* EventSystem::RaycastTop(Engine::Vec2 screenPosition) const {
  std::vector<Canvas*> roots;
  for (auto* canvas : GetWorld().FindAll<Canvas>())
    if (canvas->Enabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
  // Ascending order puts the highest canvas last, where its hits overwrite the earlier ones; the
  // stable sort keeps canvases of equal order as they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  Graphic* top = nullptr;
  // The same `top` is carried through all the roots, so a canvas without a hit leaves the earlier
  // result in place.
  for (auto* canvas : roots) FindTop(canvas->GetGameObject(), canvas->ScreenToWorld(screenPosition), true, top);
  return top;
}

namespace {
// The object a pointer at `screenPosition` goes to: the handler object of the top graphic there.
Engine::GameObject* PointerTarget(const EventSystem& events, Engine::Vec2 screenPosition) {
  Graphic* hit = events.RaycastTop(screenPosition);
  return hit ? HandlerObject(hit->GetGameObject()) : nullptr;
}
}  // namespace

void EventSystem::Hover(Engine::Vec2 screenPosition) {
  Engine::GameObject* target = PointerTarget(*this, screenPosition);
  Engine::GameObject* before = _hovered.Get();
  if (target == before) return;
  // The new target is stored before any handler runs, so exit handlers already see it as hovered
  // and the check below can tell whether it survived them.
  _hovered = target;
  if (before) ForEachHandler(*before, [](IPointerHandler& h) { h.OnPointerExit(); });
  // An exit handler may have destroyed the object the mouse moved onto.
  if (target && _hovered.Get() == target) ForEachHandler(*target, [](IPointerHandler& h) { h.OnPointerEnter(); });
}

void EventSystem::Route(const Engine::InputSnapshot& input) {
  // A mouse that stays put is looked under again only now and then, for elements that came under
  // it; a moved one, or one whose element went dark, at once.
  if (input.MousePresent) {
    const bool moved = !_hoverChecked || input.MousePosition.x != _hoverPosition.x ||
                       input.MousePosition.y != _hoverPosition.y;
    Engine::GameObject* hovered = _hovered.Get();
    // A null id means nothing was hovered; an id whose object no longer resolves means the hovered
    // object is gone, which calls for a new look.
    const bool left = _hovered.Id().IsNull() ? false : !hovered || !hovered->ActiveInHierarchy();
    // The counter goes up only when the first two tests fail. It restarts at 0 with each look, so
    // a still mouse is looked under on every tenth frame.
    if (moved || left || ++_stillFrames >= StillHoverCheckFrames) {
      _stillFrames = 0;
      _hoverChecked = true;
      _hoverPosition = input.MousePosition;
      Hover(input.MousePosition);
    }
  } else {
    // When the mouse comes back, its first frame counts as moved, even at the old position.
    _hoverChecked = false;
  }
  for (const auto& touch : input.Touches) {
    switch (touch.Phase) {
      case Engine::TouchPhase::Began: {
        Engine::GameObject* target = PointerTarget(*this, touch.Position);
        // The mouse entered what it presses by hovering it.
        const bool enters = target && !touch.FromMouse;
        // The press is stored before the handlers run, and also when nothing was hit: an empty
        // target replaces whatever this finger pressed before.
        Press& press = _pressed[touch.FingerId];
        press = {target, enters};
        // Each round of handlers below resolves the handle again, since the round before may have
        // destroyed the object.
        Engine::Handle<Engine::GameObject> pressed(target);
        if (enters) ForEachHandler(*target, [](IPointerHandler& h) { h.OnPointerEnter(); });
        if (pressed.Get()) ForEachHandler(*pressed.Get(), [](IPointerHandler& h) { h.OnPointerDown(); });
        // The press position is sent as a first drag, so a handler that follows drags has a
        // position before the finger moves.
        if (auto* still = pressed.Get())
          ForEachHandler(*still, [&](IPointerHandler& h) { h.OnPointerDrag(touch.Position); });
        break;
      }
      case Engine::TouchPhase::Moved: {
        auto it = _pressed.find(touch.FingerId);
        // The target can be missing for three reasons: the finger has no entry, its press hit no
        // handler, or the object has since been destroyed.
        if (auto* target = it == _pressed.end() ? nullptr : it->second.Target.Get())
          ForEachHandler(*target, [&](IPointerHandler& h) { h.OnPointerDrag(touch.Position); });
        break;
      }
      case Engine::TouchPhase::Ended:
      case Engine::TouchPhase::Canceled: {
        auto it = _pressed.find(touch.FingerId);
        if (it == _pressed.end()) break;
        // Copied because erasing invalidates the iterator. The entry goes before the handlers are
        // called, so no early exit below leaves a finished press behind.
        const Press press = it->second;
        _pressed.erase(it);
        if (!press.Target.Get()) break;
        ForEachHandler(*press.Target.Get(), [](IPointerHandler& h) { h.OnPointerUp(); });
        // The ray is cast again after OnPointerUp, so a release handler that hides or moves
        // elements can change whether the click happens.
        if (touch.Phase == Engine::TouchPhase::Ended && press.Target.Get() &&
            PointerTarget(*this, touch.Position) == press.Target.Get())
          ForEachHandler(*press.Target.Get(), [](IPointerHandler& h) { h.OnPointerClick(); });
        if (press.Entered && press.Target.Get())
          ForEachHandler(*press.Target.Get(), [](IPointerHandler& h) { h.OnPointerExit(); });
        break;
      }
      default: break;
    }
  }
}

namespace {
// A control the pad can select: a button, slider or toggle that a pointer could use now.
bool IsUsable(const Engine::GameObject& object) {
  // Each kind is asked in turn, so an object whose button is unusable can still count through its
  // slider or toggle.
  if (auto* b = object.Get<Button>(); b && b->IsInteractableNow()) return true;
  if (auto* s = object.Get<Slider>(); s && s->IsInteractableNow()) return true;
  if (auto* t = object.Get<Toggle>(); t && t->IsInteractableNow()) return true;
  return false;
}

// Parents come before their children and siblings keep their order, which makes the front of the
// list the control Move falls back on.
void CollectUsable(const Engine::GameObject& object, std::vector<Engine::GameObject*>& out) {
  if (!object.ActiveSelf()) return;
  // Only the walk is read-only: the controls found are handed out to be selected and clicked.
  if (IsUsable(object)) out.push_back(const_cast<Engine::GameObject*>(&object));
  for (auto* child : object.Children()) CollectUsable(*child, out);
}

// Falls back to the object's position when it has no rect; a rect at x 100 with width 40 gives
// 120.
Engine::Vec2 CentreOf(const Engine::GameObject& object) {
  auto* rect = object.Get<RectTransform>();
  if (!rect) return object.Position().XY();
  Engine::Rect r = rect->WorldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Unit steps with y pointing up, so that Move's products with them are plain distances in canvas
// or world units.
Engine::Vec2 Towards(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
  }
  return {};
}
}  // namespace

Engine::GameObject* EventSystem::SelectedIn(const Engine::GameObject& scope) const {
  Engine::GameObject* selected = _selected.Get();
  // The scope object itself counts as inside. A selection that fails these tests is only left out
  // of the answer, not cleared, so it counts again once it passes.
  if (!selected || (selected != &scope && !selected->IsDescendantOf(scope))) return nullptr;
  if (!selected->ActiveInHierarchy() || !IsUsable(*selected)) return nullptr;
  return selected;
}

void EventSystem::SetSelected(Engine::GameObject* object) { Select(object); }

void EventSystem::Deselect() {
  Engine::GameObject* previous = _selected.Get();
  // Cleared before the handlers run, so an OnDeselect that asks for the current selection gets
  // none.
  _selected = nullptr;
  if (!previous) return;
  Engine::Handle<Engine::GameObject> left(previous);
  for (auto* handler : previous->GetAll<ISelectHandler>()) {
    handler->OnDeselect();
    // The handler just called may have destroyed the object, and the remaining handlers with it.
    if (!left) return;
  }
}

void EventSystem::Select(Engine::GameObject* object) {
  const bool moved = object && _selected.Get() != object;
  if (moved) Deselect();
  _selected = object;
  if (!moved) return;
  Engine::Handle<Engine::GameObject> selected(object);
  for (auto* handler : object->GetAll<ISelectHandler>()) {
    handler->OnSelect();
    // A handler may move the selection on or destroy the object.
    if (selected.Get() != object || _selected.Get() != object) return;
  }
}

bool EventSystem::Move(MoveDirection direction, const Engine::GameObject& scope) {
  Engine::GameObject* from = SelectedIn(scope);
  // A selected slider keeps sideways pushes to itself: even when the step leaves its value
  // unchanged, the selection stays and the result is false.
  if (from && (direction == MoveDirection::Left || direction == MoveDirection::Right))
    if (auto* slider = from->Get<Slider>()) {
      const float before = slider->Value();
      slider->Step(direction == MoveDirection::Right ? 1 : -1);
      return slider->Value() != before;
    }
  std::vector<Engine::GameObject*> controls;
  // CollectUsable looks only at own flags from the scope down, so an inactive ancestor has to be
  // caught here.
  if (!scope.ActiveInHierarchy()) return false;
  CollectUsable(scope, controls);
  if (controls.empty()) return false;
  // Without a usable selection the direction does not matter; the first push only picks a starting
  // control.
  if (!from) {
    Select(controls.front());
    return true;
  }
  // The nearest control ahead, a sideways offset counting double so that a control straight ahead
  // wins over a nearer one off to the side.
  const Engine::Vec2 way = Towards(direction);
  const Engine::Vec2 origin = CentreOf(*from);
  Engine::GameObject* best = nullptr;
  float bestCost = 0;
  for (auto* control : controls) {
    if (control == from) continue;
    const Engine::Vec2 offset = CentreOf(*control) - origin;
    const float ahead = offset.x * way.x + offset.y * way.y;
    // Controls behind or level with the current one are passed over; the half unit absorbs small
    // differences in position.
    if (ahead <= 0.5f) continue;
    // The size of the cross product with a unit direction is the distance off the axis.
    const float aside = std::fabs(offset.x * way.y - offset.y * way.x);
    // Pushing right, a control at offset (100, 0) costs 100 and one at (60, 30) costs 60 + 2 * 30
    // = 120, so the first wins although the second is nearer.
    const float cost = ahead + 2 * aside;
    // The strict comparison leaves a tie with the control found first.
    if (!best || cost < bestCost) {
      best = control;
      bestCost = cost;
    }
  }
  if (!best) return false;
  Select(best);
  return true;
}

bool EventSystem::Submit(const Engine::GameObject& scope) {
  Engine::GameObject* selected = SelectedIn(scope);
  if (!selected) return false;
  // Usable is asked again for the button itself, because SelectedIn may have accepted the object
  // for its slider or toggle. A lone slider passes SelectedIn but has nothing to accept, so the
  // result is false.
  if (auto* button = selected->Get<Button>(); button && button->IsInteractableNow()) {
    button->Click();
    return true;
  }
  if (auto* toggle = selected->Get<Toggle>(); toggle && toggle->IsInteractableNow()) {
    toggle->Flip();
    return true;
  }
  return false;
}

}  // namespace UI
