#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/IRenderPass.h"
#include "platform/ui/TextLayout.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Render {
class Renderer;
class Texture;
}  // namespace Render

namespace UI {

class Canvas;
class IFontEngine;
class Image;
class RectTransform;
class Text;

// Lays out and draws the interface. Before the start step and before drawing it sizes the root
// canvases to the screen and, when anything the layout reads changed since it last ran (the screen,
// a rect setter, a reparenting, rects or canvases added or freed), places every element for its
// parent's rect; in the render step it draws
// the root canvases after the world, in sort order, each tree in hierarchy order (later siblings on
// top), with canvas-group alpha multiplied down and scroll views clipping their content. In the
// input-services step, before the game's own input services, the first enabled event system routes
// the frame's touches to the elements under them, and the typed text to the selected input field.
class UISystem final : public Render::IRenderPass {
 public:
  static constexpr int LayoutPhaseOrder = -100;
  static constexpr int PointerPhaseOrder = -100;

  // Adds itself to the renderer and the start step; all three must outlive it.
  UISystem(Engine::Engine& engine, Render::Renderer& renderer, IFontEngine& fonts);
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // Lays every element out now, changed or not.
  void Layout();
  void Draw(Render::Renderer& renderer, Engine::ScreenSize screen) override;
  IFontEngine& Fonts() { return _fonts; }

 private:
  // World to screen pixels for the canvas being drawn: pixel = (world − Origin) × Scale + Shift.
  struct View {
    Engine::Vec2 Origin;
    float Scale = 1;
    Engine::Vec2 Shift;
  };
  struct DrawState {
    float Alpha = 1;
    std::optional<Engine::Rect> Clip;
    View Through;
  };
  struct CachedLine {
    std::shared_ptr<const Render::Texture> Texture;
    uint64_t LastUsed = 0;
  };
  // A text's lines as last broken and rendered, kept while what they were made from stays the same.
  struct CachedText {
    std::string Text;
    int FontSize = 0;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool Wrap = false;
    float LineSpacing = 0;
    Engine::Vec2 RectSize;
    TextLayout Layout;
    std::vector<std::shared_ptr<const Render::Texture>> Lines;  // per layout line; null for a blank one
    bool Complete = false;  // every line that shows was rendered (fonts not ready yet are asked again)
    uint64_t LastUsed = 0;
    // The lines' quads as last drawn, while the placement they were made from (tint, rect, world
    // position, scale and turn, the canvas's view) and the lines' pictures stay the same, bit for bit.
    bool QuadsValid = false;
    std::array<uint32_t, 23> QuadsKey{};
    std::vector<uint32_t> QuadVersions;  // per quad, its line picture's version
    std::vector<Render::QuadDraw> Quads;
  };
  CachedText& LaidOut(const Text& text, Engine::Vec2 rectSize);
  // The layout, unless nothing it reads changed since it last ran.
  void LayoutIfChanged();
  void RoutePointer();
  // The frame's typed text and backspaces go to the input field the first enabled event system has
  // selected, while it can take them.
  void RouteText(const Engine::InputSnapshot& input);
  // A root canvas's tree in hierarchy order with the components that draw or fade, walked flat each
  // frame and made again only when objects or those components came, went or moved.
  struct DrawNode {
    Engine::GameObject* Object = nullptr;
    uint32_t SubtreeEnd = 0;  // the first node after its subtree
    uint32_t Depth = 0;       // the root canvas's object is 0
    uint32_t FirstPart = 0, PartCount = 0;
  };
  enum class PartKind : uint8_t { Group, Image, Text };
  struct DrawPart {
    Engine::Component* Component = nullptr;
    RectTransform* Rect = nullptr;  // an image's or text's element, looked up when the tree was made
    PartKind Kind = PartKind::Image;
  };
  // Kept while the canvas is switched off too, so that switching it on again does not collect it anew.
  struct DrawTree {
    uint64_t Hierarchy = 0, Groups = 0, Images = 0, Texts = 0, Rects = 0, Canvases = 0;
    std::vector<DrawNode> Nodes;
    std::vector<DrawPart> Parts;
    uint64_t LastUsed = 0;
  };
  DrawTree& TreeOf(Canvas& canvas);
  void Collect(DrawTree& tree, Engine::GameObject& object, uint32_t depth);
  void DrawTreeOf(Render::Renderer& renderer, Canvas& canvas, DrawState state);
  void DrawImage(Render::Renderer& renderer, Image& image, RectTransform* rt, const DrawState& state);
  Engine::ScreenSize _drawScreen;  // the screen of the frame being drawn, which holes are fractions of
  void DrawText(Render::Renderer& renderer, const Text& text, RectTransform* rt, const DrawState& state);
  // Draws the cells of a radial fill's grid (kept in the image) its fill amount shows.
  void DrawRadial(Render::Renderer& renderer, Image& image, const DrawState& state);
  // Works out every cell of a radial fill's grid into `cells` (none for an empty rect); false when
  // the back end could not take the picture.
  bool RadialCells(Render::Renderer& renderer, Image& image, const RectTransform& rect, const DrawState& state,
                   std::vector<Render::QuadDraw>& cells);
  void DrawSliced(Render::Renderer& renderer, Image& image, const RectTransform& rect, const DrawState& state);
  // Images go to the back end in runs: a run ends where the clip changes, at a text, and at the end.
  void UseClip(Render::Renderer& renderer, const std::optional<Engine::Rect>& clip) {
    if (!_clipSet || !(_clip == clip)) SetClip(renderer, clip);
  }
  void SetClip(Render::Renderer& renderer, const std::optional<Engine::Rect>& clip);
  void FlushQuads(Render::Renderer& renderer);
  std::shared_ptr<const Render::Texture> RenderedLine(const std::string& line, int fontSize);

  Engine::Engine& _engine;
  Render::Renderer& _renderer;
  IFontEngine& _fonts;
  Engine::Subscription _layoutHook;
  Engine::Subscription _pointerHook;
  uint64_t _drawCount = 0;
  std::map<std::pair<std::string, int>, CachedLine> _lines;
  std::unordered_map<const Text*, CachedText> _texts;  // by the texts drawn last time
  std::unordered_map<const Canvas*, DrawTree> _trees;  // by the root canvases drawn since canvases last came or went
  uint64_t _treesCanvases = 0;                         // the canvas changes when _trees was last pruned
  std::vector<DrawState> _states;                      // per depth while a tree is drawn
  std::vector<Engine::GameObject*> _viewports;  // this frame's scroll viewports
  std::vector<Canvas*> _roots;                  // this frame's root canvases, in drawing order
  std::vector<Render::QuadDraw> _quads;         // the run of images not yet handed over
  bool _clipSet = false;                        // whether _clip is what the back end cuts to
  std::optional<Engine::Rect> _clip;
  // What the last layout was made from.
  struct LayoutInputs {
    Engine::ScreenSize Screen;
    uint64_t Revision = 0;
    uint64_t Rects = 0;
    uint64_t Canvases = 0;
    friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
  };
  LayoutInputs CurrentInputs();
  bool _laidOut = false;
  LayoutInputs _layoutInputs;
  LayoutInputs _frameInputs;  // as the frame being drawn has them
  const uint64_t _drawerId;   // tells this interface's kept image quads from another's
};

}  // namespace UI
