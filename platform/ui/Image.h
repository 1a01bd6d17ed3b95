#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/AtlasSpriteRef.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace UI {

// Filled images show only the fill amount's part of their picture (progress bars, clocks); sliced
// ones keep their sprite's border at its pixel size and stretch the middle (panels, bubbles).
enum class ImageType : int32_t { Simple = 0, Filled = 1, Sliced = 2 };
// How a filled image is cut: a horizontal fill grows from its origin side (0 left, 1 right), a
// vertical one from its origin side (0 bottom, 1 top), a radial one sweeps round the centre from its
// origin side (0 bottom, 1 right, 2 top, 3 left), clockwise unless told otherwise.
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// A sprite (or, without one, a plain colour) stretched over its element's rect.
class Image : public Graphic {
 public:
  const std::shared_ptr<const Render::Sprite>& GetSprite() const { return _sprite; }
  // Also drops an atlas sprite still waiting for its atlas: the sprite set last wins.
  void SetSprite(std::shared_ptr<const Render::Sprite> sprite) {
    _sprite = std::move(sprite);
    _atlasSprite.reset();
  }
  // A sprite packed in an atlas that is not bound yet; the interface binds it through the renderer
  // when it first draws this image, and sets it as the sprite. Until then the image draws nothing.
  const std::optional<Render::AtlasSpriteRef>& AtlasSprite() const { return _atlasSprite; }
  void SetAtlasSprite(Render::AtlasSpriteRef ref) {
    _sprite.reset();
    _atlasSprite = std::move(ref);
  }
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  // 0..1; values outside are clamped.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  FillMethod Method() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
  // The part of `local` (the drawn rect) and of `source` (the picture's rect) a horizontal or
  // vertical fill shows; false when it shows nothing.
  bool CutLinearFill(Engine::Rect& local, Engine::Rect& source) const;
  // Whether the point at `offset` from the rect's centre lies in the part a radial fill shows.
  bool RadialFillShows(Engine::Vec2 offset) const;
  // For each cell of a `cells` by `cells` grid over a rect of `size`, row by row from the bottom,
  // whether its centre lies in the part a radial fill shows (1) or not (0), as RadialFillShows
  // answers. The centres' angles are kept while the size, the origin and the sense stay: a clock
  // that runs down only compares them.
  const std::vector<uint8_t>& RadialCellsShown(int cells, Engine::Vec2 size) const;
  // Draws the sprite as large as fits inside the rect with its own aspect ratio.
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  // The part of the local rect the picture covers before any fill.
  Engine::Rect DrawnRect() const;
  // The same within `rect`, the image's own element already looked up.
  Engine::Rect DrawnRect(const RectTransform& rect) const;
  // The largest rect of `aspectSize`'s aspect inside `rect`, placed by `pivot` in the space left over.
  static Engine::Rect FitPreservingAspect(Engine::Rect rect, Engine::Vec2 aspectSize, Engine::Vec2 pivot);

 private:
  friend class UISystem;
  // What the interface drew this image from last, bit for bit, and the quad it made of it: while
  // nothing of it changes, a frame draws the same quad without working it out again.
  struct DrawnKey {
    uint64_t Layout = 0;  // the layout revision and the rect and canvas changes, as the rects read them
    uint64_t Rects = 0;
    uint64_t Canvases = 0;
    uint32_t PictureVersion = 0;
    int32_t Type = 0;
    uint32_t Fill = 0;
    int32_t Method = 0;
    int32_t Origin = 0;
    uint32_t Clockwise = 0;
    uint32_t PreserveAspect = 0;
    std::array<uint32_t, 19> Placement{};  // tint, world position, scale and turn, and the canvas's view
    friend bool operator==(const DrawnKey&, const DrawnKey&) = default;
  };
  struct Drawn {
    bool Valid = false;
    bool Shows = false;  // false: it draws nothing (an empty rect or no fill)
    uint64_t Drawer = 0;  // the interface (and so the renderer) the texture handle is of
    // Held weakly, so that no other sprite can take its place in memory while it is compared.
    std::weak_ptr<const Render::Sprite> Sprite;
    DrawnKey Key;
    Render::QuadDraw Quad;
    // A radial fill's grid: every cell's quad, shown or not (the fill amount picks them each draw);
    // a cell the back end could not take has no texture.
    std::vector<Render::QuadDraw> Cells;
    Engine::Vec2 CellsOver;  // the size of the drawn rect the grid covers
  };

  std::shared_ptr<const Render::Sprite> _sprite;
  std::optional<Render::AtlasSpriteRef> _atlasSprite;
  ImageType _type = ImageType::Simple;
  float _fillAmount = 1;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
  Drawn _drawn;
  // The angles RadialCellsShown compares, and what they were worked out for.
  struct RadialCells {
    int Cells = 0;
    Engine::Vec2 Size{};
    int Origin = 0;
    bool Clockwise = true;
    std::vector<float> Angles;
    std::vector<uint8_t> Shown;
  };
  mutable RadialCells _radialCells;
  // The angle of `offset` from the origin side's direction in the sweep's sense, in [0, one turn).
  float SweepAngle(Engine::Vec2 offset) const;
};

}  // namespace UI
