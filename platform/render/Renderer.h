#pragma once
#include <bit>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/AtlasBinder.h"
#include "platform/render/IRenderBackend.h"

namespace Engine {
class GameObject;
}

namespace Render {

class Camera;
class IAtlasSource;
class Material;
class IRenderPass;
class RendererComponent;
class Sprite;
class SpriteRenderer;
class Texture;

// The render step: in phase 10 it clears the screen, draws every camera that has a render target
// into it, composes the masked sprites, draws the world's sprite renderers through the main camera,
// then the passes (the UI canvases), and ends the frame. It owns the back-end copies of textures and
// render targets and gives them back once the last user of a texture lets go of it.
//
// A sprite renderer whose material reads "_Color" is tinted by it (times its own colour); one whose
// material reads "_Flash" gets a second, additive pass of a white picture of its sprite at that
// strength (times its alpha). Other parameters are kept as values. One renderer draws a world's
// sprite renderers: it hears their changes, and takes their objects' unseen transform changes.
class Renderer {
 public:
  static constexpr int PhaseOrder = 0;

  // Registers the render hook; the back end must outlive the renderer.
  Renderer(Engine::Engine& engine, IRenderBackend& backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Passes draw after the world, by `order` and then in the order added. A pass must be removed
  // before it dies.
  void AddPass(IRenderPass& pass, int order = 0);
  void RemovePass(IRenderPass& pass);
  // Sorting layers from bottom to top; a renderer on a layer not listed draws on the first one.
  void SetSortingLayers(std::vector<std::string> names);
  const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }

  // One frame's drawing; the render hook calls it.
  void RenderFrame();
  // Draws `sourceInSprite` (pixels inside the sprite's rect, origin lower-left) into `quad.Dest`; the
  // passes use it too.
  void DrawSprite(const Sprite& sprite, Engine::Rect sourceInSprite, QuadDraw quad);
  // The same quad made ready (texture and source filled in) but not drawn, for passes that hand
  // their quads to the back end in runs.
  void PrepareSpriteQuad(const Sprite& sprite, Engine::Rect sourceInSprite, QuadDraw& quad);
  // The back-end handle of a texture, uploaded on first use and again after its pixels changed.
  TextureHandle HandleFor(const std::shared_ptr<const Texture>& texture);
  // A 1×1 white texture for plain colour quads.
  TextureHandle WhiteTexture();
  // Whether SpriteRenderer masks are honoured: the back end has render targets and the blends the
  // composition needs.
  bool CanMaskSprites() const;

  // Where atlases come from when a sprite packed in one is first drawn (see AtlasBinder). The
  // source must be cleared before it goes.
  void SetAtlasSource(IAtlasSource* source) { _atlases.SetSource(source); }
  void ClearAtlasSource(const IAtlasSource& source) { _atlases.ClearSource(source); }
  // The sprite of an atlas reference once its atlas is bound, else null; the first call for an
  // unbound atlas asks the source. The passes bind their atlas sprites through it too.
  std::shared_ptr<const Sprite> BindAtlasSprite(const AtlasSpriteRef& ref) { return _atlases.Bind(ref); }

  IRenderBackend& Backend() { return _backend; }
  Engine::Engine& GetEngine() { return _engine; }

 private:
  struct Uploaded {
    TextureHandle Handle = 0;
    uint32_t Version = 0;
  };
  struct Composed {
    std::weak_ptr<const Texture> Mask;
    std::weak_ptr<const Texture> Picture;
    std::shared_ptr<Texture> Target;
    bool Used = false;
  };
  // What one sprite renderer draws, kept in drawing order so a frame walks these instead of the
  // renderers: read again from the renderer only when one of its setters ran (or its shared
  // material changed). Its quad stays from frame to frame; the object's place is read again only
  // when the object says it changed (GameObject::TakeUnseenWorldChanges), and then only what
  // changed is written. Each is kept in two parts, at the same index: what a frame reads and
  // writes of every sprite, one cache line apiece, and the rest, read when a quad is written whole.
  static constexpr float NoTurn = std::bit_cast<float>(0xffffffffu);  // no turn has these bits
  struct alignas(64) Placed {
    Engine::GameObject* Object = nullptr;
    const Texture* Picture = nullptr;
    // The turn the quad was placed at; none at first, so the first read is a change.
    Engine::Quat Rotation{NoTurn, NoTurn, NoTurn, NoTurn};
    Engine::Vec3 Scale;  // the scale the quad was written whole at
    float Z = 0;
    Engine::Vec2 Offset;  // the quad's corner from its pivot point on the screen, as last written
    uint32_t HandleVersion = 0;  // the texture version Handle and Source are of; 0: none yet
    bool Visible : 1 = false;       // drawn by the camera at hand
    bool Drawable : 1 = false;      // active and enabled, with a sprite, not clear
    bool LiveMaterial : 1 = false;  // its material's tint or flash is read every frame
    // Its quad of the last frame must be written whole: something it is made from, other than the
    // object's place, changed since.
    bool QuadStale : 1 = true;
    // Its object draws other sprites too, so it cannot take the object's unseen changes for itself
    // alone: its place is read whole every frame.
    bool SharedObject : 1 = false;
  };
  static_assert(sizeof(Placed) == 64);
  struct Item {
    SpriteRenderer* Renderer = nullptr;
    float Degrees = 0;
    float Flash = 0;
    TextureHandle Handle = 0;  // valid while the texture is still at HandleVersion
    Engine::Rect Source;       // texture pixels, rows from the top, as drawn at HandleVersion
    Engine::Color Tint;
    Engine::Vec2 Size;  // world units
    Engine::Vec2 Pivot;
    bool FlipX = false;
    bool FlipY = false;
    bool Masked = false;
    bool Pending = false;  // an atlas sprite still to bind
    const Material* MaterialKey = nullptr;
    uint32_t MaterialVersion = 0;
    // The order: layer, order in layer, z far to near, creation.
    int Layer = 0;
    int Order = 0;
    uint64_t Rank = 0;  // layer and order as one number, ordered as they are
    uint64_t Serial = 0;
    uint32_t SlotChanges = 0;  // the material slot's changes Tinted and Flashing were read at
    bool HasSlotChanges = false;
    bool Tinted = false;    // its shader reads "_Color"
    bool Flashing = false;  // its shader reads "_Flash"
  };
  struct Silhouette {
    std::shared_ptr<Texture> White;
    uint32_t Version = 0;
  };
  void RenderTargetCameras();
  void ComposeMaskedSprites(const Camera& main);
  void DrawWorld(const Camera& camera, Engine::ScreenSize size);
  const Composed* ComposedFor(const SpriteRenderer& renderer) const;
  void ReleaseUnusedTextures();
  void BindPendingSprite(SpriteRenderer& renderer);
  void SyncItems();
  void RebuildItems();
  void ReadRenderer(std::size_t index);
  void ReadMaterial(std::size_t index);
  void ReleaseItems();
  void BindPendingItems(const Camera& camera);
  void DrawItem(std::size_t index, QuadDraw& quad);
  // Whether item a draws before item b.
  bool Before(std::size_t a, std::size_t b) const;
  // Puts the items in drawing order, both parts alike.
  void SortItems();
  // Where a camera puts the world on its target this frame.
  struct QuadPlacement {
    Engine::Vec3 Eye;
    float PixelsPerUnit = 0;
    float HalfWidth = 0;
    float HalfHeight = 0;
    friend bool operator==(const QuadPlacement&, const QuadPlacement&) = default;
  };
  // Writes the whole of the item's quad, at its index, for the object at `position`.
  void PlaceQuad(std::size_t index, Engine::Vec3 position, const QuadPlacement& place);
  // Brings the item's quad of the last frame up to what the item reads now: its place when only the
  // object's position changed, else the whole of it.
  void UpdateQuad(std::size_t index, const QuadPlacement& place);
  // The quad at `index` is finished as it is handed over.
  void QueueSlowQuad(std::size_t index);
  // Hands the frame's quads to the back end in runs, finishing the ones that need more on the way.
  void SubmitQuads();
  // A white picture with the texture's alpha, for the flash; none for a render target.
  std::shared_ptr<const Texture> SilhouetteOf(const std::shared_ptr<const Texture>& texture);

  Engine::Engine& _engine;
  IRenderBackend& _backend;
  Engine::Subscription _hook;
  std::vector<std::pair<int, IRenderPass*>> _passes;
  std::vector<std::string> _sortingLayers{"Default"};
  std::map<std::weak_ptr<const Texture>, Uploaded, std::owner_less<>> _uploaded;
  std::shared_ptr<const Texture> _white;
  // The masked sprites' pictures of this frame, one render target per picture and mask.
  std::vector<Composed> _composed;
  AtlasBinder _atlases;
  // Every sprite renderer, in the drawing order of the last frame; rebuilt when renderers come or go.
  std::vector<Item> _items;
  std::vector<Placed> _placed;
  // Room for a sort: the new order, and the two parts put in it.
  std::vector<uint32_t> _sortOrder;
  std::vector<Item> _sortedItems;
  std::vector<Placed> _sortedPlaced;
  uint64_t _itemsChanges = ~uint64_t{0};  // the renderers' type changes _items was built at
  // Renderers whose setters ran since they were last read; each queues itself once.
  std::vector<RendererComponent*> _changed;
  int _maskedCount = 0;
  int _pendingCount = 0;
  std::vector<SpriteRenderer*> _pending;
  std::map<std::weak_ptr<const Texture>, Silhouette, std::owner_less<>> _silhouettes;
  // The texture drawn last and its upload: most draws reuse the texture of the draw before.
  std::weak_ptr<const Texture> _lastTexture;
  Uploaded* _lastUploaded = nullptr;
  std::vector<Camera*> _targetCameras;
  std::vector<SpriteRenderer*> _masked;
  // The quads of the camera being drawn, in drawing order (the first _quadCount; the room is kept
  // from frame to frame), and those of them still to be finished (quad index, item index).
  std::vector<QuadDraw> _quads;
  std::size_t _quadCount = 0;
  struct SlowQuad {
    uint32_t Index;  // of the quad and its item
    bool Skipped;    // a zero scale: nothing to draw
  };
  std::vector<SlowQuad> _slowQuads;
  // Whom the quads were last placed for: quad i was item i's, visible, drawn by that camera at that
  // placement. Another camera's pass, a new order or a new list makes every quad be written whole.
  struct QuadsOwner {
    const Camera* Viewer = nullptr;
    QuadPlacement Place;
    uint32_t Mask = 0;
    friend bool operator==(const QuadsOwner&, const QuadsOwner&) = default;
  };
  QuadsOwner _quadsOwner;
  bool _quadsKept = false;
  // An order key of some item changed outside a pass (a renderer read again, a new list): the order
  // is checked at the next pass.
  bool _orderStale = true;
  // The passes as this frame draws them: a pass may take itself off while drawing.
  std::vector<std::pair<int, IRenderPass*>> _passesDrawn;
};

}  // namespace Render
