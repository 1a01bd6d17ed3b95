/*
 * Lays out canvases, hands pointer and text input to the event system, and draws images and texts.
 * Two phase hooks drive layout and input, while the renderer calls Draw as one of its passes.
 * Revision counters tell whether rects or draw trees must be rebuilt, and finished quads, text
 * layouts and line pictures are kept between draws. Most pictures wait in _quads, so that queue
 * has to be flushed before the clip changes or anything goes straight to the back end; otherwise
 * the drawing order or clipping would be wrong.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IFontEngine.h"
#include "platform/render/HoleDraw.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace UI {

namespace {

// A local rect of an object at `at` in screen pixels; a negative scale flips instead of turning the
// rect inside out.
Render::QuadDraw Place(Engine::Vec3 at, Engine::Vec3 scale, Engine::Quat turn, Engine::Rect local, Engine::Color tint) {
  Render::QuadDraw quad;
  // With the object at x 100, a local rect from -10 to 30 and scale -2, the edges land at 120 and
  // 40; the quad then starts at 40, is 80 wide and is marked flipped.
  float x0 = at.x + local.x * scale.x, x1 = at.x + local.XMax() * scale.x;
  float y0 = at.y + local.y * scale.y, y1 = at.y + local.YMax() * scale.y;
  quad.Dest = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  quad.FlipX = scale.x < 0;
  quad.FlipY = scale.y < 0;
  quad.RotationDegrees = turn.ZDegrees();
  quad.Pivot = at.XY();
  quad.Tint = tint;
  return quad;
}

// Through a camera canvas's view: the position mapped to pixels, the scale in pixels.
template <typename View>
Render::QuadDraw PlaceThrough(const View& view, Engine::Vec3 at, Engine::Vec3 scale, Engine::Quat turn,
                              Engine::Rect local, Engine::Color tint) {
  // With Origin.x 5, Scale 100 and Shift.x 960, a world x of 6 lands at pixel 1060.
  Engine::Vec3 pixel{(at.x - view.Origin.x) * view.Scale + view.Shift.x, (at.y - view.Origin.y) * view.Scale + view.Shift.y,
                     at.z};
  return Place(pixel, {scale.x * view.Scale, scale.y * view.Scale, scale.z}, turn, local, tint);
}


// Keys compare floats by their bits: a NaN equals itself and so does not force a rebuild at each
// draw, while 0 and -0 differ, which costs only one rebuild.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Each interface draws through its own renderer, whose texture handles mean nothing to another:
// an image's kept quad is its drawer's only.
uint64_t NextDrawerId() {
  // The first id handed out is 1.
  static std::atomic<uint64_t> next{0};
  return ++next;
}

// No first rect means unclipped, so the second is the result. Rects that do not meet give zero
// size instead of a negative one: 0 to 10 against 20 to 30 gives a width of 0.
std::optional<Engine::Rect> Intersect(std::optional<Engine::Rect> a, Engine::Rect b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
  return Engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UISystem::UISystem(Engine::Engine& engine, Render::Renderer& renderer, IFontEngine& fonts)
    : _engine(engine), _renderer(renderer), _fonts(fonts), _drawerId(NextDrawerId()) {
  _renderer.AddPass(*this);
  _layoutHook = _engine.AddPhaseHook(Engine::FramePhase::Start, [this] { LayoutIfChanged(); }, LayoutPhaseOrder);
  _pointerHook =
      _engine.AddPhaseHook(Engine::FramePhase::InputServices, [this] { RoutePointer(); }, PointerPhaseOrder);
}

// Both hooks capture `this` and the renderer was given this object as a pass, so all three are
// withdrawn here. The engine and the renderer must therefore still exist at this point.
UISystem::~UISystem() {
  _pointerHook.Unsubscribe();
  _layoutHook.Unsubscribe();
  _renderer.RemovePass(*this);
}

// Gathers the screen and the counters that stand for everything the rects are computed from, so
// that one comparison replaces a walk over the elements.
UISystem::LayoutInputs UISystem::CurrentInputs() {
  auto& world = _engine.GetWorld();
  return {_engine.Screen(), world.LayoutRevision(), world.TypeChanges<RectTransform>(), world.TypeChanges<Canvas>()};
}

void UISystem::Layout() {
  Engine::ScreenSize screen = _engine.Screen();
  for (auto* canvas : _engine.GetWorld().FindAll<Canvas>(true)) {
    // Elements under a nested canvas are reached from its root, so handling the nested one as well
    // would place them twice.
    if (!canvas->IsRootCanvas()) continue;
    canvas->SetScreen(screen);
    // Parents first, so a child's rect is read from a parent already placed.
    for (auto* rect : canvas->GetGameObject().GetAllInChildren<RectTransform>(true)) rect->ApplyLayout();
    // Then the rows and columns, outer groups first.
    for (auto* group : canvas->GetGameObject().GetAllInChildren<LayoutGroup>(true)) group->ForceRebuild();
  }
  _laidOut = true;
  // Read after the work, because placing elements may itself raise a counter; values taken earlier
  // could make the next check lay everything out again.
  _layoutInputs = CurrentInputs();
}

void UISystem::LayoutIfChanged() {
  if (!_laidOut || !(CurrentInputs() == _layoutInputs)) {
    Layout();
    return;
  }
  // Nothing the rects are computed from changed, so every element is where the last layout put it
  // or where something moved it since (which a layout keeps). Only a root canvas moved off its
  // place, or given another screen, needs putting back.
  Engine::ScreenSize screen = _engine.Screen();
  bool resized = false;
  // Returning false ends the walk at the first canvas with another screen, so a later canvas
  // cannot overwrite `resized`.
  _engine.GetWorld().ForEachOfType<Canvas>([&](Canvas& canvas) {
    if (canvas.IsRootCanvas()) {
      resized = !(canvas.Screen() == screen);
      if (!resized) canvas.SetScreen(screen);
    }
    return !resized;
  }, true);
  if (resized) Layout();
}

void UISystem::RoutePointer() {
  const auto& input = _engine.Input();
  // Text goes first because the return below leaves when there is no pointer, and typing must work
  // without one.
  RouteText(input);
  // A present mouse is routed every frame: it enters and exits what moves under it too.
  if (input.Touches.empty() && !input.MousePresent) return;
  // Elements moved since the start step are hit where they are now.
  LayoutIfChanged();
  for (auto* events : _engine.GetWorld().FindAll<EventSystem>())
    if (events->Enabled()) {
      // Only the first enabled event system gets the input.
      events->Route(input);
      return;
    }
}

void UISystem::RouteText(const Engine::InputSnapshot& input) {
  // Presses are counted, not just noticed, so several backspaces in one frame delete as many
  // times. The field gets the count apart from the typed text, without their order among each
  // other.
  const auto backspaces =
      static_cast<int>(std::count(input.KeysDown.begin(), input.KeysDown.end(), InputField::BackspaceKey));
  if (input.TextInput.empty() && backspaces == 0) return;
  for (auto* events : _engine.GetWorld().FindAll<EventSystem>())
    if (events->Enabled()) {
      if (auto* selected = events->CurrentSelected())
        if (auto* field = selected->Get<InputField>(); field && field->IsInteractableNow())
          field->TakeInput(input.TextInput, backspaces);
      // Returns even when nothing is selected or the field is not interactable: the input is then
      // dropped, not offered to another event system.
      return;
    }
}

void UISystem::Draw(Render::Renderer& renderer, Engine::ScreenSize screen) {
  _drawScreen = screen;
  // Objects may have changed since the start phase, so the layout is checked once more before
  // anything is read from it.
  LayoutIfChanged();
  // Taken once after the layout and used in the key of each image in this draw.
  _frameInputs = CurrentInputs();
  // Raised before any cache entry is stamped with it, so entries left over from earlier draws can
  // be told apart at the end.
  ++_drawCount;
  auto& world = _engine.GetWorld();
  // Collects the objects whose rect clips what is drawn in them and below; DrawTreeOf looks each
  // object up here.
  _viewports.clear();
  world.ForEachOfType<ScrollRect>([this](ScrollRect& scroll) {
    if (scroll.Enabled())
      if (auto* viewport = scroll.Viewport()) _viewports.push_back(&viewport->GetGameObject());
    return true;
  });

  _roots.clear();
  world.ForEachOfType<Canvas>([this](Canvas& canvas) {
    if (canvas.Enabled() && canvas.IsRootCanvas()) _roots.push_back(&canvas);
    return true;
  });
  auto byOrder = [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); };
  // Lower orders are drawn first and so lie beneath. The stable sort keeps canvases of equal order
  // in the order they were found, which stops them from swapping places between frames.
  if (!std::is_sorted(_roots.begin(), _roots.end(), byOrder)) std::stable_sort(_roots.begin(), _roots.end(), byOrder);
  // The clip remembered from the last draw no longer counts, since the back end may have been
  // given another one in between.
  _clipSet = false;
  for (auto* canvas : _roots) {
    DrawState state;
    if (auto* camera = canvas->DrawingCamera()) {
      const Engine::ScreenSize screen = _engine.Screen();
      // The camera's own position maps to the middle of the screen: on 1920 by 1080 the shift is
      // 960, 540.
      state.Through.Origin = camera->GetGameObject().Position().XY();
      state.Through.Scale = camera->PixelsPerUnit(screen);
      state.Through.Shift = {screen.Width * 0.5f, screen.Height * 0.5f};
    }
    DrawTreeOf(renderer, *canvas, state);
  }
  // Nothing after the last canvas would push out the quads still waiting.
  FlushQuads(renderer);
  // A canvas switched off keeps its tree until canvases come or go: a freed one's address can only be
  // taken by another after that.
  if (const uint64_t canvases = world.TypeChanges<Canvas>(); canvases != _treesCanvases) {
    _treesCanvases = canvases;
    if (!_trees.empty()) std::erase_if(_trees, [this](const auto& entry) { return entry.second.LastUsed != _drawCount; });
  }

  // A text reused from an earlier draw does not ask for its lines again, so their entries go here
  // after one draw. Their pictures live on through the shared pointers in the text's own entry.
  if (!_lines.empty()) std::erase_if(_lines, [this](const auto& entry) { return entry.second.LastUsed != _drawCount; });
  if (!_texts.empty()) std::erase_if(_texts, [this](const auto& entry) { return entry.second.LastUsed != _drawCount; });
}

UISystem::DrawTree& UISystem::TreeOf(Canvas& canvas) {
  auto& world = _engine.GetWorld();
  DrawTree& tree = _trees[&canvas];
  // Nodes and parts hold plain pointers to objects and components, so each kind of component they
  // refer to has its counter here. Adding a new kind of part needs its counter too, or the tree
  // could keep pointing at something freed.
  const uint64_t hierarchy = world.HierarchyRevision(), groups = world.TypeChanges<CanvasGroup>(),
                 images = world.TypeChanges<Image>(), texts = world.TypeChanges<Text>(),
                 rects = world.TypeChanges<RectTransform>(), canvases = world.TypeChanges<Canvas>();
  // LastUsed is still 0 only for an entry just made by the lookup above.
  if (tree.LastUsed == 0 || tree.Hierarchy != hierarchy || tree.Groups != groups || tree.Images != images ||
      tree.Texts != texts || tree.Rects != rects || tree.Canvases != canvases) {
    tree.Nodes.clear();
    tree.Parts.clear();
    Collect(tree, canvas.GetGameObject(), 0);
    tree.Hierarchy = hierarchy;
    tree.Groups = groups;
    tree.Images = images;
    tree.Texts = texts;
    tree.Rects = rects;
    tree.Canvases = canvases;
  }
  tree.LastUsed = _drawCount;
  return tree;
}

// Flattens the hierarchy parents first, with each object's parts side by side in tree.Parts. For a
// root with children A and B, where A has a child A1, the nodes are root, A, A1, B and their
// SubtreeEnd values are 4, 3, 3, 4. Jumping to SubtreeEnd thus skips an object with all its
// descendants.
void UISystem::Collect(DrawTree& tree, Engine::GameObject& object, uint32_t depth) {
  auto& groups = Engine::detail::QueryOf<CanvasGroup>();
  auto& images = Engine::detail::QueryOf<Image>();
  auto& texts = Engine::detail::QueryOf<Text>();
  const size_t at = tree.Nodes.size();
  DrawNode node;
  node.Object = &object;
  node.Depth = depth;
  node.FirstPart = static_cast<uint32_t>(tree.Parts.size());
  // The groups fade what the object itself draws, so they come first.
  for (auto& component : object.Components())
    if (groups.Matches(*component)) tree.Parts.push_back({component.get(), nullptr, PartKind::Group});
  RectTransform* rect = nullptr;
  // Kept apart from the pointer so that an object without a RectTransform is searched only once.
  bool rectFound = false;
  for (auto& component : object.Components()) {
    const bool image = images.Matches(*component);
    if (!image && !texts.Matches(*component)) continue;
    if (!rectFound) {
      rect = object.Get<RectTransform>();
      rectFound = true;
    }
    // Images and texts stay in component order, which is the order they are drawn in.
    tree.Parts.push_back({component.get(), rect, image ? PartKind::Image : PartKind::Text});
  }
  node.PartCount = static_cast<uint32_t>(tree.Parts.size()) - node.FirstPart;
  tree.Nodes.push_back(node);
  for (auto* child : object.Children()) Collect(tree, *child, depth + 1);
  // Written through the index because the children's nodes may have made the vector move its
  // contents.
  tree.Nodes[at].SubtreeEnd = static_cast<uint32_t>(tree.Nodes.size());
}

void UISystem::DrawTreeOf(Render::Renderer& renderer, Canvas& canvas, DrawState state) {
  // Drawing changes no hierarchy, so the tree stays as it is while it is walked.
  const DrawTree& tree = TreeOf(canvas);
  // _states[d] holds the alpha, clip and view that nodes at depth d inherit. Parents come before
  // their children in the tree, so a parent's entry is in place when its children read it, and
  // siblings share it.
  if (_states.size() < 1) _states.resize(1);
  _states[0] = state;
  for (size_t i = 0; i < tree.Nodes.size();) {
    const DrawNode& node = tree.Nodes[i];
    Engine::GameObject& object = *node.Object;
    // The object's own flag is enough here: an inactive ancestor in the tree has already skipped
    // this node.
    if (!object.ActiveSelf()) {
      i = node.SubtreeEnd;
      continue;
    }
    // A copy, so the changes below reach this object's parts and descendants but not its siblings.
    DrawState here = _states[node.Depth];
    const DrawPart* parts = tree.Parts.data() + node.FirstPart;
    uint32_t part = 0;
    for (; part < node.PartCount && parts[part].Kind == PartKind::Group; ++part) {
      auto& group = static_cast<const CanvasGroup&>(*parts[part].Component);
      // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
      if (group.Enabled()) here.Alpha *= group.Alpha();
    }
    // Nothing below a fully transparent group can show.
    if (here.Alpha <= 0) {
      i = node.SubtreeEnd;
      continue;
    }
    // Comes before the object's own parts, so a viewport's own image is clipped too. Nested
    // viewports narrow the clip further through Intersect.
    if (!_viewports.empty() && std::find(_viewports.begin(), _viewports.end(), &object) != _viewports.end())
      if (auto* rect = object.Get<RectTransform>()) {
        Engine::Rect world = rect->WorldRect();
        const View& v = here.Through;
        Engine::Rect pixels{(world.x - v.Origin.x) * v.Scale + v.Shift.x, (world.y - v.Origin.y) * v.Scale + v.Shift.y,
                            world.width * v.Scale, world.height * v.Scale};
        here.Clip = Intersect(here.Clip, pixels);
      }
    for (; part < node.PartCount; ++part) {
      if (parts[part].Kind == PartKind::Image)
        DrawImage(renderer, static_cast<Image&>(*parts[part].Component), parts[part].Rect, here);
      else
        DrawText(renderer, static_cast<const Text&>(*parts[part].Component), parts[part].Rect, here);
    }
    // True only for a node with descendants; a leaf has no one to pass its state to.
    if (node.SubtreeEnd > i + 1) {
      if (_states.size() < node.Depth + 2) _states.resize(node.Depth + 2);
      _states[node.Depth + 1] = here;
    }
    ++i;
  }
}

// The queued quads were added under the old clip, so they must be drawn before it is replaced.
void UISystem::SetClip(Render::Renderer& renderer, const std::optional<Engine::Rect>& clip) {
  FlushQuads(renderer);
  renderer.Backend().SetClip(clip);
  _clip = clip;
  _clipSet = true;
}

void UISystem::FlushQuads(Render::Renderer& renderer) {
  if (_quads.empty()) return;
  // The whole queue goes in one call, in the order the quads were added.
  renderer.Backend().DrawQuads(_quads.data(), _quads.size());
  _quads.clear();
}

// An image takes one of four ways: a hole goes straight to the back end, a radial fill picks from
// a kept grid, a sliced sprite is built anew as up to nine quads, and the rest reuse one kept quad
// while its key holds.
void UISystem::DrawImage(Render::Renderer& renderer, Image& image, RectTransform* rt, const DrawState& state) {
  if (!image.Enabled() || !rt) return;
  Engine::Color tint = image.GetColor();
  tint.a *= state.Alpha;
  if (tint.a <= 0) return;
  if (const auto& atlasSprite = image.AtlasSprite()) {
    // An atlas picture not bound yet shows nothing rather than a plain box.
    auto bound = renderer.BindAtlasSprite(*atlasSprite);
    if (!bound) return;
    image.SetSprite(std::move(bound));
  }
  const Engine::GameObject& object = image.GetGameObject();
  const Engine::Vec3 at = object.Position();
  const Engine::Vec3 scale = object.LossyScale();
  const Engine::Quat turn = object.Rotation();
  if (const auto& material = image.Materials().Shared(); material && Render::HoleShaders::IsHole(material->Shader())) {
    const Engine::Rect local = image.DrawnRect(*rt);
    const Render::QuadDraw placed = PlaceThrough(state.Through, at, scale, turn, local, tint);
    if (auto hole = Render::HoleOf(*material, placed.Dest, tint, _drawScreen)) {
      UseClip(renderer, state.Clip);
      // The hole bypasses the queue, so what was queued before it has to be drawn first to stay
      // beneath.
      FlushQuads(renderer);
      renderer.Backend().DrawHole(*hole);
    }
    // An image with a hole material ends here even when no hole came out, so it does not appear as
    // a plain picture.
    return;
  }
  const auto& sprite = image.GetSprite();
  const Render::Texture* picture = sprite ? sprite->GetTexture().get() : nullptr;
  // The rect is read again only when the layout's inputs changed (see RectTransform::GetRect), so
  // the same inputs give the same rect.
  Image::DrawnKey key{_frameInputs.Revision, _frameInputs.Rects, _frameInputs.Canvases,
                      picture ? picture->Version() : 0, static_cast<int32_t>(image.Type()),
                      Bits(image.FillAmount()), static_cast<int32_t>(image.Method()), image.FillOrigin(),
                      image.FillClockwise() ? 1u : 0u, image.PreserveAspect() ? 1u : 0u,
                      {Bits(tint.r), Bits(tint.g), Bits(tint.b), Bits(tint.a), Bits(at.x), Bits(at.y), Bits(at.z),
                       Bits(scale.x), Bits(scale.y), Bits(scale.z), Bits(turn.x), Bits(turn.y), Bits(turn.z),
                       Bits(turn.w), Bits(state.Through.Origin.x), Bits(state.Through.Origin.y),
                       Bits(state.Through.Scale), Bits(state.Through.Shift.x), Bits(state.Through.Shift.y)}};
  Image::Drawn& drawn = image._drawn;
  // Neither owner sorting before the other means that both share one control block. Unlike
  // comparing addresses, this does not mistake a new sprite made where a freed one was for the old
  // one. Two empty pointers count as the same.
  const bool sameSprite = !drawn.Sprite.owner_before(sprite) && !sprite.owner_before(drawn.Sprite);
  if (image.Type() == ImageType::Filled && image.Method() == FillMethod::Radial360) {
    // The grid's quads do not depend on the fill amount: a clock running down only picks others.
    key.Fill = 0;
    if (!drawn.Valid || drawn.Drawer != _drawerId || !sameSprite || !(drawn.Key == key)) {
      drawn.Drawer = _drawerId;
      drawn.Sprite = sprite;
      drawn.Key = key;
      // Stays false while a cell lacks its texture, so the grid is built again at the next draw.
      drawn.Valid = RadialCells(renderer, image, *rt, state, drawn.Cells);
      const Engine::Rect local = image.DrawnRect(*rt);
      drawn.CellsOver = {local.width, local.height};
    }
    DrawRadial(renderer, image, state);
    return;
  }
  // A sliced image without a border, or without a sprite, falls through and is drawn as one
  // stretched quad.
  if (image.Type() == ImageType::Sliced && sprite && !sprite->Border().IsEmpty()) {
    DrawSliced(renderer, image, *rt, state);
    return;
  }
  if (!drawn.Valid || drawn.Drawer != _drawerId || !sameSprite || !(drawn.Key == key)) {
    drawn.Valid = false;
    drawn.Drawer = _drawerId;
    drawn.Sprite = sprite;
    // Shows and Valid are separate: an empty rect or fill is a valid result that shows nothing,
    // and it is remembered instead of being worked out at each draw.
    drawn.Shows = false;
    Engine::Rect local = image.DrawnRect(*rt);
    Engine::Rect source = sprite ? Engine::Rect{0, 0, sprite->TextureRect().width, sprite->TextureRect().height}
                                 : Engine::Rect{0, 0, 1, 1};
    bool fillShows = true;
    if (image.Type() == ImageType::Filled && image.Method() != FillMethod::Radial360)
      fillShows = image.CutLinearFill(local, source);
    if (fillShows && local.width > 0 && local.height > 0) {
      drawn.Quad = PlaceThrough(state.Through, at, scale, turn, local, tint);
      if (sprite) {
        renderer.PrepareSpriteQuad(*sprite, source, drawn.Quad);
      } else {
        drawn.Quad.Texture = renderer.WhiteTexture();
        drawn.Quad.Source = source;
      }
      drawn.Shows = true;
    }
    drawn.Key = key;
    // A texture the back end could not take is asked for again at the next draw.
    drawn.Valid = !drawn.Shows || drawn.Quad.Texture != 0;
  }
  if (!drawn.Shows) return;
  UseClip(renderer, state.Clip);
  // The queue takes a copy, so a later change to the kept quad does not affect what is already
  // waiting.
  _quads.push_back(drawn.Quad);
}

namespace {
// The back end draws rectangles only: a radial fill is drawn as the cells of a grid whose centres
// it covers, which reads as a pie at interface sizes.
constexpr int RadialGridCells = 16;
}  // namespace

// Fills `cells` row by row from the rect's lower-left, cutting the picture in the same
// proportions: a rect 160 wide has cells 10 wide, and column 3 starts 30 in. Returns whether every
// cell got a texture.
bool UISystem::RadialCells(Render::Renderer& renderer, Image& image, const RectTransform& rt, const DrawState& state,
                           std::vector<Render::QuadDraw>& cells) {
  constexpr int Cells = RadialGridCells;
  cells.clear();
  const Engine::Rect local = image.DrawnRect(rt);
  // Written as a negated comparison so that NaN counts as empty too. An empty rect is complete,
  // since there is nothing to ask for again.
  if (!(local.width > 0) || !(local.height > 0)) return true;
  const Engine::GameObject& object = image.GetGameObject();
  Engine::Color tint = image.GetColor();
  tint.a *= state.Alpha;
  const auto& sprite = image.GetSprite();
  const Engine::Rect whole = sprite ? Engine::Rect{0, 0, sprite->TextureRect().width, sprite->TextureRect().height}
                                    : Engine::Rect{0, 0, 1, 1};
  const Engine::Vec3 at = object.Position();
  const Engine::Vec3 scale = object.LossyScale();
  const auto turn = object.Rotation();
  bool complete = true;
  cells.reserve(static_cast<size_t>(Cells * Cells));
  for (int row = 0; row < Cells; ++row)
    for (int column = 0; column < Cells; ++column) {
      Engine::Rect cell{local.x + local.width * column / Cells, local.y + local.height * row / Cells, local.width / Cells,
                        local.height / Cells};
      Engine::Rect source{whole.x + whole.width * column / Cells, whole.y + whole.height * row / Cells,
                          whole.width / Cells, whole.height / Cells};
      Render::QuadDraw quad = PlaceThrough(state.Through, at, scale, turn, cell, tint);
      if (sprite) {
        renderer.PrepareSpriteQuad(*sprite, source, quad);
      } else {
        quad.Texture = renderer.WhiteTexture();
        quad.Source = {0, 0, 1, 1};
      }
      // A texture the back end could not take is asked for again at the next draw.
      if (quad.Texture == 0) complete = false;
      // A cell without a texture is pushed all the same: DrawRadial matches cells to the shown
      // flags by index, and a gap would shift all that follow.
      cells.push_back(quad);
    }
  return complete;
}

void UISystem::DrawRadial(Render::Renderer& renderer, Image& image, const DrawState& state) {
  constexpr int Cells = RadialGridCells;
  if (image.FillAmount() <= 0) return;
  const std::vector<Render::QuadDraw>& cells = image._drawn.Cells;
  // No cells: the rect is empty.
  if (cells.empty()) return;
  UseClip(renderer, state.Clip);
  // Judged anew at each draw from the current fill amount, using the rect size the grid was built
  // for.
  const std::vector<uint8_t>& shown = image.RadialCellsShown(Cells, image._drawn.CellsOver);
  for (size_t i = 0; i < cells.size(); ++i)
    if (shown[i] && cells[i].Texture != 0) _quads.push_back(cells[i]);
}

void UISystem::DrawSliced(Render::Renderer& renderer, Image& image, const RectTransform& rt, const DrawState& state) {
  const Engine::Rect local = rt.GetRect();
  if (!(local.width > 0) || !(local.height > 0)) return;
  const Render::Sprite& sprite = *image.GetSprite();
  const Render::SpriteBorder& border = sprite.Border();
  const Engine::Rect whole{0, 0, sprite.TextureRect().width, sprite.TextureRect().height};
  // The border keeps one rect unit per texture pixel; a rect smaller than its borders shrinks them
  // evenly, so the corners never overlap.
  const float shrinkX = std::min(1.0f, local.width / std::max(1e-6f, border.Left + border.Right));
  // The small minimum avoids dividing by zero when both borders are 0; the shrink factor then
  // comes out as 1.
  const float shrinkY = std::min(1.0f, local.height / std::max(1e-6f, border.Bottom + border.Top));
  // In a rect 30 wide, borders of 20 and 20 shrink by 0.75 to 15 each. The two inner edges meet
  // and the middle column, now 0 wide, is skipped below.
  const float drawnX[4] = {local.x, local.x + border.Left * shrinkX, local.XMax() - border.Right * shrinkX, local.XMax()};
  const float drawnY[4] = {local.y, local.y + border.Bottom * shrinkY, local.YMax() - border.Top * shrinkY, local.YMax()};
  // The source edges are not shrunk, so a squeezed corner still shows its whole picture.
  const float sourceX[4] = {0, border.Left, whole.width - border.Right, whole.width};
  const float sourceY[4] = {0, border.Bottom, whole.height - border.Top, whole.height};
  Engine::Color tint = image.GetColor();
  tint.a *= state.Alpha;
  const Engine::GameObject& object = image.GetGameObject();
  UseClip(renderer, state.Clip);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Engine::Rect cell{drawnX[column], drawnY[row], drawnX[column + 1] - drawnX[column],
                              drawnY[row + 1] - drawnY[row]};
      const Engine::Rect source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
                                sourceY[row + 1] - sourceY[row]};
      // Borders that cover the whole texture leave no middle to take a picture from, so the source
      // is checked as well as the cell.
      if (!(cell.width > 0) || !(cell.height > 0) || !(source.width > 0) || !(source.height > 0)) continue;
      Render::QuadDraw quad =
          PlaceThrough(state.Through, object.Position(), object.LossyScale(), object.Rotation(), cell, tint);
      renderer.PrepareSpriteQuad(sprite, source, quad);
      if (quad.Texture != 0) _quads.push_back(quad);
    }
}

void UISystem::DrawText(Render::Renderer& renderer, const Text& text, RectTransform* rt, const DrawState& state) {
  if (!text.Enabled() || !rt || text.GetText().empty()) return;
  Engine::Color tint = text.GetColor();
  tint.a *= state.Alpha;
  if (tint.a <= 0) return;
  Engine::Rect rect = rt->GetRect();
  // May lay the text out again, which also clears QuadsValid; the check below relies on that to
  // keep laid.Lines and the kept quads in step.
  CachedText& laid = LaidOut(text, {rect.width, rect.height});
  const TextLayout& layout = laid.Layout;
  const Engine::GameObject& object = text.GetGameObject();
  const Engine::Vec3 at = object.Position();
  const Engine::Vec3 scale = object.LossyScale();
  const Engine::Quat turn = object.Rotation();
  const std::array<uint32_t, 23> key{Bits(tint.r), Bits(tint.g), Bits(tint.b), Bits(tint.a), Bits(rect.x), Bits(rect.y),
                                     Bits(rect.width), Bits(rect.height), Bits(at.x), Bits(at.y), Bits(at.z),
                                     Bits(scale.x), Bits(scale.y), Bits(scale.z), Bits(turn.x), Bits(turn.y),
                                     Bits(turn.z), Bits(turn.w), Bits(state.Through.Origin.x),
                                     Bits(state.Through.Origin.y), Bits(state.Through.Scale),
                                     Bits(state.Through.Shift.x), Bits(state.Through.Shift.y)};
  bool same = laid.QuadsValid && laid.QuadsKey == key;
  for (size_t i = 0, q = 0; same && i < laid.Lines.size(); ++i)
    if (const auto& texture = laid.Lines[i]) same = texture->Version() == laid.QuadVersions[q++];
  if (!same) {
    laid.Quads.clear();
    laid.QuadVersions.clear();
    // Assumed complete until a line below fails to get a texture.
    laid.QuadsValid = true;
    for (size_t i = 0; i < layout.Lines.size(); ++i) {
      const auto& line = layout.Lines[i];
      const auto& texture = laid.Lines[i];
      if (!texture) continue;
      float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
      // The bitmap's top sits at the top of its line box.
      Engine::Rect local{rect.x + line.Origin.x, rect.y + line.Origin.y + layout.LineHeight - h, w, h};
      Render::QuadDraw quad = PlaceThrough(state.Through, at, scale, turn, local, tint);
      quad.Texture = renderer.HandleFor(texture);
      quad.Source = {0, 0, w, h};
      // A picture the back end could not take is asked for again at the next draw.
      if (quad.Texture == 0) laid.QuadsValid = false;
      laid.Quads.push_back(quad);
      laid.QuadVersions.push_back(texture->Version());
    }
    laid.QuadsKey = key;
  }
  UseClip(renderer, state.Clip);
  // Text goes straight to the back end, so images queued earlier must be drawn first or they would
  // cover it.
  FlushQuads(renderer);
  for (const auto& quad : laid.Quads) renderer.Backend().DrawText(quad);
}

UISystem::CachedText& UISystem::LaidOut(const Text& text, Engine::Vec2 rectSize) {
  CachedText& cached = _texts[&text];
  // Another text freed and made at the same address meets an entry of other inputs, or the same
  // inputs and so the same lines.
  const bool same = cached.Complete && cached.Text == text.GetText() && cached.FontSize == text.FontSize() &&
                    cached.Alignment == text.Alignment() && cached.Wrap == text.Wrap() &&
                    cached.LineSpacing == text.LineSpacing() && cached.RectSize.x == rectSize.x &&
                    cached.RectSize.y == rectSize.y;
  // The copied inputs are replaced together with the layout, so they always describe the lines
  // kept beside them.
  if (!same) {
    cached.Text = text.GetText();
    cached.FontSize = text.FontSize();
    cached.Alignment = text.Alignment();
    cached.Wrap = text.Wrap();
    cached.LineSpacing = text.LineSpacing();
    cached.RectSize = rectSize;
    cached.Layout = TextLayout::For(_fonts, text, rectSize);
    cached.Lines.clear();
    // The kept quads belong to the old lines, and their versions would be compared with the wrong
    // pictures.
    cached.QuadsValid = false;
    cached.Complete = true;
    for (const auto& line : cached.Layout.Lines) {
      cached.Lines.push_back(RenderedLine(line.Text, text.FontSize()));
      // A line with visible characters but no picture leaves the entry incomplete, so the text is
      // laid out and its pictures asked for again at the next draw. Lines of only spaces have no
      // picture by design and do not count.
      if (!cached.Lines.back() && line.Text.find_first_not_of(' ') != std::string::npos) cached.Complete = false;
    }
  }
  cached.LastUsed = _drawCount;
  return cached;
}

// Pictures are shared by text and size, so two texts showing the same line in the same draw render
// it once. Colour is not part of the key, as it is applied as the quad's tint.
std::shared_ptr<const Render::Texture> UISystem::RenderedLine(const std::string& line, int fontSize) {
  if (line.find_first_not_of(' ') == std::string::npos) return nullptr;
  auto& cached = _lines[{line, fontSize}];
  // A failed rendering leaves the pointer empty, so the next request tries again.
  if (!cached.Texture) cached.Texture = _fonts.RenderLine(line, fontSize);
  cached.LastUsed = _drawCount;
  return cached.Texture;
}

}  // namespace UI
