#include "platform/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderPass.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace Render {

namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Bit for bit, as a copy of it would be, with one test at the end rather than one per float: a
// turn read again unchanged is recognised without maths.
bool SameBits(const Engine::Quat& a, const Engine::Quat& b) {
  return ((Bits(a.x) ^ Bits(b.x)) | (Bits(a.y) ^ Bits(b.y)) | (Bits(a.z) ^ Bits(b.z)) | (Bits(a.w) ^ Bits(b.w))) == 0;
}
bool SameBits(const Engine::Color& a, const Engine::Color& b) {
  return ((Bits(a.r) ^ Bits(b.r)) | (Bits(a.g) ^ Bits(b.g)) | (Bits(a.b) ^ Bits(b.b)) | (Bits(a.a) ^ Bits(b.a))) == 0;
}

// Where GameObject::Position puts a root or an object whose parent is a root: the same sums on the
// same values, term for term, so the result is the same to the bit. Most sprites hang under one
// level root and move every frame; working it out here spares the object's cache a write per sprite
// and frame. Deeper objects are asked.
Engine::Vec3 WorldPosition(const Engine::GameObject& object) {
  const Engine::GameObject* parent = object.Parent();
  if (!parent) return object.LocalPosition();
  if (parent->Parent()) return object.Position();
  const Engine::Vec3 p = Scale(object.LocalPosition(), parent->LocalScale());
  const Engine::Quat q = parent->LocalRotation();
  const Engine::Vec3 turned = q.x == 0 && q.y == 0 && q.z == 0 ? Engine::Vec3{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}
                                                               : q.Rotate(p);
  return turned + parent->LocalPosition();
}

// x == 0 (of either sign) on the bits, without the float compare's care for values that are not
// numbers: this runs for every sprite every frame.
bool IsZero(float x) { return (std::bit_cast<uint32_t>(x) & 0x7fffffffu) == 0; }

}  // namespace

Renderer::Renderer(Engine::Engine& engine, IRenderBackend& backend)
    : _engine(engine), _backend(backend), _white(std::make_shared<const Texture>(1, 1)), _atlases(engine.Log()) {
  _hook = _engine.AddPhaseHook(Engine::FramePhase::Render, [this] { RenderFrame(); }, PhaseOrder);
}

Renderer::~Renderer() {
  _hook.Unsubscribe();
  ReleaseItems();
  for (auto& [texture, uploaded] : _uploaded) _backend.ReleaseTexture(uploaded.Handle);
}

void Renderer::ReleaseItems() {
  // The renderers still alive stop telling this one of their changes.
  _engine.GetWorld().ForEachOfTypeUnordered<SpriteRenderer>([this](SpriteRenderer& r) {
    if (r._drawList == &_changed) {
      r._drawList = nullptr;
      r._drawChanges = 0;
    }
    return true;
  }, true);
  _items.clear();
  _placed.clear();
  _changed.clear();
}

void Renderer::AddPass(IRenderPass& pass, int order) {
  auto at = std::upper_bound(_passes.begin(), _passes.end(), order,
                             [](int o, const std::pair<int, IRenderPass*>& p) { return o < p.first; });
  _passes.insert(at, {order, &pass});
}

void Renderer::RemovePass(IRenderPass& pass) {
  std::erase_if(_passes, [&pass](const std::pair<int, IRenderPass*>& p) { return p.second == &pass; });
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
  _sortingLayers = std::move(names);
  if (_sortingLayers.empty()) _sortingLayers.push_back(SpriteRenderer::DefaultSortingLayer);
  _itemsChanges = ~uint64_t{0};  // every layer index is read again
}

TextureHandle Renderer::HandleFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return 0;
  // The kept weak pointer holds its control block, so the same owner is the same texture.
  if (_lastUploaded && !_lastTexture.owner_before(texture) && !texture.owner_before(_lastTexture) &&
      _lastUploaded->Handle != 0 && _lastUploaded->Version == texture->Version())
    return _lastUploaded->Handle;
  auto& entry = _uploaded[texture];
  _lastTexture = texture;
  _lastUploaded = &entry;
  if (entry.Handle != 0 && entry.Version == texture->Version()) return entry.Handle;
  if (entry.Handle != 0) _backend.ReleaseTexture(entry.Handle);
  entry.Handle = texture->IsRenderTarget() ? _backend.CreateRenderTarget(texture->Width(), texture->Height())
                                          : _backend.CreateTexture(*texture);
  entry.Version = texture->Version();
  return entry.Handle;
}

TextureHandle Renderer::WhiteTexture() { return HandleFor(_white); }

bool Renderer::CanMaskSprites() const {
  return _backend.SupportsRenderTargets() && _backend.SupportsBlendMode(BlendMode::Opaque) &&
         _backend.SupportsBlendMode(BlendMode::EraseAlpha);
}

void Renderer::ReleaseUnusedTextures() {
  _lastTexture.reset();
  _lastUploaded = nullptr;
  std::erase_if(_silhouettes, [](const auto& entry) { return entry.first.expired(); });
  for (auto it = _uploaded.begin(); it != _uploaded.end();) {
    if (it->first.expired()) {
      _backend.ReleaseTexture(it->second.Handle);
      it = _uploaded.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::BindPendingSprite(SpriteRenderer& renderer) {
  const auto& ref = renderer.AtlasSprite();
  if (!ref) return;
  if (auto sprite = _atlases.Bind(*ref)) renderer.SetSprite(std::move(sprite));
}

void Renderer::RenderFrame() {
  Engine::ScreenSize screen = _engine.Screen();
  Camera* camera = Camera::Main(_engine.GetWorld());
  _backend.BeginFrame(screen, camera ? camera->BackgroundColor() : Engine::Color{0, 0, 0, 1});
  SyncItems();
  // A minimised window has no pixels to draw into.
  if (screen.Width > 0 && screen.Height > 0) {
    // Everything drawn off screen comes first, so the screen is one run of draws.
    RenderTargetCameras();
    if (camera) {
      ComposeMaskedSprites(*camera);
      DrawWorld(*camera, screen);
    }
    _passesDrawn = _passes;
    for (auto& [order, pass] : _passesDrawn) {
      _backend.SetClip(std::nullopt);
      pass->Draw(*this, screen);
    }
  }
  _backend.SetClip(std::nullopt);
  _backend.EndFrame();
  ReleaseUnusedTextures();
}

void Renderer::PrepareSpriteQuad(const Sprite& sprite, Engine::Rect sourceInSprite, QuadDraw& quad) {
  const auto& texture = sprite.GetTexture();
  Engine::Rect rect = sprite.TextureRect();
  // Sprite rects count rows from the bottom; textures store them from the top.
  quad.Source = {rect.x + sourceInSprite.x,
                 texture->Height() - (rect.y + sourceInSprite.y + sourceInSprite.height),
                 sourceInSprite.width, sourceInSprite.height};
  quad.Texture = HandleFor(texture);
}

void Renderer::DrawSprite(const Sprite& sprite, Engine::Rect sourceInSprite, QuadDraw quad) {
  PrepareSpriteQuad(sprite, sourceInSprite, quad);
  _backend.DrawQuad(quad);
}

void Renderer::RenderTargetCameras() {
  if (!_backend.SupportsRenderTargets()) return;
  bool drewOffScreen = false;
  _targetCameras.clear();
  _engine.GetWorld().ForEachOfType<Camera>([this](Camera& camera) {
    if (camera.TargetTexture()) _targetCameras.push_back(&camera);
    return true;
  });
  for (auto* camera : _targetCameras) {
    const auto& target = camera->TargetTexture();
    if (!camera->Enabled() || !target || !target->IsRenderTarget()) continue;
    TextureHandle handle = HandleFor(target);
    if (handle == 0) continue;
    _backend.SetRenderTarget(handle);
    _backend.Clear(camera->BackgroundColor());
    drewOffScreen = true;
    DrawWorld(*camera, {target->Width(), target->Height()});
  }
  if (drewOffScreen) _backend.SetRenderTarget(0);
}

void Renderer::ComposeMaskedSprites(const Camera& main) {
  for (auto& entry : _composed) entry.Used = false;
  if (_maskedCount > 0 && CanMaskSprites()) {
    auto& world = _engine.GetWorld();
    // Few sprites are masked: they are picked out in creation order, and only when there are several
    // is engine order worked out, which they are composed in.
    _masked.clear();
    world.ForEachOfTypeUnordered<SpriteRenderer>([this](SpriteRenderer& r) {
      if (r.Mask()) _masked.push_back(&r);
      return true;
    });
    if (_masked.size() > 1) {
      _masked.clear();
      world.ForEachOfType<SpriteRenderer>([this](SpriteRenderer& r) {
        if (r.Mask()) _masked.push_back(&r);
        return true;
      });
    }
    bool drewOffScreen = false;
    for (auto* r : _masked) {
      const auto& mask = r->Mask();
      if (!mask || !r->Enabled() || !main.Sees(r->GetGameObject().Layer())) continue;
      BindPendingSprite(*r);
      if (!r->GetSprite()) continue;
      const Sprite& sprite = *r->GetSprite();
      const auto& picture = sprite.GetTexture();
      auto it = std::find_if(_composed.begin(), _composed.end(), [&](const Composed& c) {
        return c.Mask.lock() == mask && c.Picture.lock() == picture;
      });
      if (it == _composed.end()) {
        _composed.push_back({mask, picture, Texture::RenderTarget(mask->Width(), mask->Height())});
        it = std::prev(_composed.end());
      }
      TextureHandle target = HandleFor(it->Target);
      TextureHandle maskHandle = HandleFor(mask);
      if (target == 0 || maskHandle == 0) continue;
      it->Used = true;
      // The picture fills the target as it is, then the mask takes its alpha away.
      Engine::Rect whole{0, 0, static_cast<float>(mask->Width()), static_cast<float>(mask->Height())};
      _backend.SetRenderTarget(target);
      _backend.Clear({0, 0, 0, 0});
      drewOffScreen = true;
      QuadDraw fill;
      Engine::Rect rect = sprite.TextureRect();
      fill.Texture = HandleFor(picture);
      fill.Source = {rect.x, picture->Height() - (rect.y + rect.height), rect.width, rect.height};
      fill.Dest = whole;
      fill.Blend = BlendMode::Opaque;
      _backend.DrawQuad(fill);
      QuadDraw cut;
      cut.Texture = maskHandle;
      cut.Source = whole;
      cut.Dest = whole;
      cut.Blend = BlendMode::EraseAlpha;
      _backend.DrawQuad(cut);
    }
    if (drewOffScreen) _backend.SetRenderTarget(0);
  }
  std::erase_if(_composed, [](const Composed& c) { return !c.Used; });
}

const Renderer::Composed* Renderer::ComposedFor(const SpriteRenderer& renderer) const {
  if (!renderer.Mask() || !renderer.GetSprite()) return nullptr;
  for (const auto& c : _composed)
    if (c.Used && c.Mask.lock() == renderer.Mask() && c.Picture.lock() == renderer.GetSprite()->GetTexture()) return &c;
  return nullptr;
}

void Renderer::SyncItems() {
  if (_engine.GetWorld().TypeChanges<SpriteRenderer>() != _itemsChanges) {
    RebuildItems();
    return;
  }
  // Reading a renderer calls none of its setters, so the list does not grow while it is walked. A
  // renderer whose material or overrides alone changed (a glint's step) has only those read again.
  for (size_t i = 0; i < _changed.size(); ++i) {
    RendererComponent* r = _changed[i];
    const uint8_t changes = r->_drawChanges;
    r->_drawChanges = 0;
    if (changes & RendererComponent::WholeChange)
      ReadRenderer(r->_drawSlot);
    else
      ReadMaterial(r->_drawSlot);
  }
  _changed.clear();
}

void Renderer::RebuildItems() {
  auto& world = _engine.GetWorld();
  // No renderer queued since the last build is read: some of them may be gone.
  _changed.clear();
  _items.clear();
  _placed.clear();
  _maskedCount = 0;
  _pendingCount = 0;
  world.ForEachOfTypeUnordered<SpriteRenderer>([&](SpriteRenderer& r) {
    r._drawList = &_changed;
    r._drawChanges = 0;
    r._drawSlot = static_cast<uint32_t>(_items.size());
    Item& item = _items.emplace_back();
    item.Renderer = &r;
    item.Serial = r.CreationSerial();
    _placed.emplace_back().Object = &r.GetGameObject();
    ReadRenderer(r._drawSlot);
    return true;
  }, true);
  auto& sprites = Engine::detail::QueryOf<SpriteRenderer>();
  for (Placed& placed : _placed) {
    int drawn = 0;
    for (const auto& component : placed.Object->Components())
      if (sprites.Matches(*component)) ++drawn;
    placed.SharedObject = drawn > 1;
  }
  _itemsChanges = world.TypeChanges<SpriteRenderer>();
  // A new list is in creation order, and its quads are nobody's yet.
  _orderStale = true;
  _quadsKept = false;
}

void Renderer::ReadRenderer(std::size_t index) {
  Item& item = _items[index];
  Placed& placed = _placed[index];
  const SpriteRenderer& r = *item.Renderer;
  _maskedCount -= item.Masked;
  _pendingCount -= item.Pending;
  item.Masked = r.Mask() != nullptr;
  item.Pending = r.AtlasSprite().has_value();
  _maskedCount += item.Masked;
  _pendingCount += item.Pending;
  auto layer = std::find(_sortingLayers.begin(), _sortingLayers.end(), r.SortingLayer());
  item.Layer = layer == _sortingLayers.end() ? 0 : static_cast<int>(layer - _sortingLayers.begin());
  item.Order = r.SortingOrder();
  // Both as unsigned with the sign bit turned over, so one compare orders the layer and then the
  // order as signed numbers.
  const uint64_t rank = uint64_t{static_cast<uint32_t>(item.Layer) ^ 0x80000000u} << 32 |
                        (static_cast<uint32_t>(item.Order) ^ 0x80000000u);
  if (rank != item.Rank) _orderStale = true;
  item.Rank = rank;
  item.FlipX = r.FlipX();
  item.FlipY = r.FlipY();
  const Sprite* sprite = r.GetSprite().get();
  placed.Picture = sprite ? sprite->GetTexture().get() : nullptr;
  placed.HandleVersion = 0;  // the handle and source are looked up at the next draw
  placed.QuadStale = true;
  if (sprite) {
    item.Size = sprite->Size();
    item.Pivot = sprite->Pivot();
  }
  ReadMaterial(index);
}

void Renderer::ReadMaterial(std::size_t index) {
  Item& item = _items[index];
  Placed& placed = _placed[index];
  const SpriteRenderer& r = *item.Renderer;
  const Material* material = r.Materials().Shared().get();
  // Which of the two the shader reads is asked again only when the slot holds another material.
  if (!item.HasSlotChanges || item.SlotChanges != r.Materials().Changes() || item.MaterialKey != material) {
    item.SlotChanges = r.Materials().Changes();
    item.HasSlotChanges = true;
    item.Tinted = r.ReadsParameter(ShaderParameters::ColorId);
    item.Flashing = r.ReadsParameter(ShaderParameters::FlashId);
  }
  const bool tinted = item.Tinted;
  const bool flashing = item.Flashing;
  item.MaterialKey = material;
  item.MaterialVersion = material ? material->Version() : 0;
  placed.LiveMaterial = material && (tinted || flashing);
  Engine::Color tint = r.GetColor();
  if (tinted) {
    ShaderVector c = r.ParameterValue(ShaderParameters::ColorId);
    tint = {tint.r * c.x, tint.g * c.y, tint.b * c.z, tint.a * c.w};
  }
  const float flash = flashing ? r.ParameterValue(ShaderParameters::FlashId).x : 0;
  // Parameters the drawing does not show (a glint's) leave the quad as it was.
  if (!SameBits(tint, item.Tint) || Bits(flash) != Bits(item.Flash)) placed.QuadStale = true;
  item.Tint = tint;
  item.Flash = flash;
  const bool drawable = r.IsActiveAndEnabled() && placed.Picture && item.Tint.a > 0;
  if (drawable != placed.Drawable) placed.QuadStale = true;
  placed.Drawable = drawable;
}

void Renderer::BindPendingItems(const Camera& camera) {
  // Atlas sprites are bound as they are first seen, in creation order.
  _pending.clear();
  for (const auto& item : _items)
    if (item.Pending) _pending.push_back(item.Renderer);
  auto byCreation = [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->CreationSerial() < b->CreationSerial(); };
  // The ones still waiting from frame to frame are usually in that order already.
  if (!std::is_sorted(_pending.begin(), _pending.end(), byCreation)) std::sort(_pending.begin(), _pending.end(), byCreation);
  for (SpriteRenderer* r : _pending) {
    const Engine::GameObject& o = r->GetGameObject();
    if (r->IsActiveAndEnabled() && r->GetColor().a > 0 && camera.Sees(o.Layer())) BindPendingSprite(*r);
  }
  SyncItems();
}

std::shared_ptr<const Texture> Renderer::SilhouetteOf(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->IsRenderTarget()) return nullptr;
  Silhouette& entry = _silhouettes[texture];
  if (!entry.White || entry.Version != texture->Version()) {
    std::vector<uint8_t> rgba = texture->Pixels();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    entry.White = std::make_shared<Texture>(texture->Width(), texture->Height(), std::move(rgba), texture->Wrap());
    entry.Version = texture->Version();
  }
  return entry.White;
}

void Renderer::DrawItem(std::size_t index, QuadDraw& quad) {
  Item& item = _items[index];
  Placed& placed = _placed[index];
  if (item.Masked)
    if (const Composed* composed = ComposedFor(*item.Renderer)) {
      quad.Texture = HandleFor(composed->Target);
      quad.Source = {0, 0, static_cast<float>(composed->Target->Width()), static_cast<float>(composed->Target->Height())};
      _backend.DrawQuad(quad);
      return;
    }
  if (placed.HandleVersion == 0 || placed.HandleVersion != placed.Picture->Version()) {
    const Sprite& sprite = *item.Renderer->GetSprite();
    const auto& texture = sprite.GetTexture();
    Engine::Rect rect = sprite.TextureRect();
    // Sprite rects count rows from the bottom; textures store them from the top.
    item.Source = {rect.x, texture->Height() - (rect.y + rect.height), rect.width, rect.height};
    item.Handle = HandleFor(texture);
    // A texture the back end could not take is asked for again at the next draw.
    placed.HandleVersion = item.Handle != 0 ? texture->Version() : 0;
  }
  quad.Source = item.Source;
  quad.Texture = item.Handle;
  _backend.DrawQuad(quad);
  if (item.Flash > 0) {
    auto white = SilhouetteOf(item.Renderer->GetSprite()->GetTexture());
    if (!white) return;
    QuadDraw flash = quad;
    flash.Texture = HandleFor(white);
    flash.Tint = {1, 1, 1, std::min(item.Flash, 1.0f) * quad.Tint.a};
    flash.Blend = BlendMode::Additive;
    _backend.DrawQuad(flash);
  }
}

void Renderer::PlaceQuad(std::size_t index, Engine::Vec3 position, const QuadPlacement& place) {
  Placed& placed = _placed[index];
  const Item& item = _items[index];
  const Engine::Vec3 scale = placed.Scale;
  if (IsZero(scale.x) || IsZero(scale.y)) {
    _slowQuads.push_back({static_cast<uint32_t>(index), true});
    placed.QuadStale = true;
    return;
  }
  const float k = place.PixelsPerUnit;
  // As Camera::WorldToScreen has it, term for term.
  Engine::Vec2 at{(position.x - place.Eye.x) * k + place.HalfWidth, (position.y - place.Eye.y) * k + place.HalfHeight};
  float w = item.Size.x * std::fabs(scale.x) * k;
  float h = item.Size.y * std::fabs(scale.y) * k;
  // A negative scale mirrors the sprite about its pivot.
  float px = scale.x < 0 ? 1 - item.Pivot.x : item.Pivot.x;
  float py = scale.y < 0 ? 1 - item.Pivot.y : item.Pivot.y;
  // Kept, so that a move alone places the corner with the very same sums.
  placed.Offset = {px * w, py * h};
  // Every field is written: the room may hold another item's quad.
  QuadDraw& quad = _quads[index];
  quad.Dest = {at.x - placed.Offset.x, at.y - placed.Offset.y, w, h};
  quad.Tint = item.Tint;
  quad.FlipX = item.FlipX != (scale.x < 0);
  quad.FlipY = item.FlipY != (scale.y < 0);
  quad.RotationDegrees = item.Degrees;
  quad.Pivot = at;
  quad.Blend = BlendMode::Alpha;
  // Most sprites draw their picture as uploaded last time; the rest are finished as they are handed
  // over, in their turn, since that may upload a texture or add a pass, and are written whole again
  // next frame.
  if (!item.Masked && item.Flash <= 0 && placed.HandleVersion != 0 && placed.HandleVersion == placed.Picture->Version()) {
    quad.Source = item.Source;
    quad.Texture = item.Handle;
    placed.QuadStale = false;
  } else {
    quad.Source = {};
    quad.Texture = 0;
    QueueSlowQuad(index);
    placed.QuadStale = true;
  }
}

inline void Renderer::UpdateQuad(std::size_t index, const QuadPlacement& place) {
  using Engine::GameObject;
  Placed& placed = _placed[index];
  GameObject& object = *placed.Object;
  // What of the object's place changed since this renderer last looked.
  const uint8_t changes =
      placed.SharedObject ? uint8_t{GameObject::AllWorldValues} : object.TakeUnseenWorldChanges();
  // A quad of the last frame that was written whole, for a scale, a turn and a picture that still
  // hold, only follows the object's position, if that moved.
  if (!placed.QuadStale && !(changes & (GameObject::WorldRotation | GameObject::WorldScale)) &&
      placed.HandleVersion == placed.Picture->Version()) {
    if (changes & GameObject::WorldPosition) {
      const Engine::Vec3 position = WorldPosition(object);
      placed.Z = position.z;
      const float k = place.PixelsPerUnit;
      Engine::Vec2 at{(position.x - place.Eye.x) * k + place.HalfWidth, (position.y - place.Eye.y) * k + place.HalfHeight};
      QuadDraw& quad = _quads[index];
      quad.Dest.x = at.x - placed.Offset.x;
      quad.Dest.y = at.y - placed.Offset.y;
      quad.Pivot = at;
    }
    return;
  }
  const Engine::Vec3 position = object.Position();
  const Engine::Quat rotation = object.Rotation();
  // Most sprites keep their turn from frame to frame; the angle is worked out again only on a change.
  if (!SameBits(rotation, placed.Rotation)) {
    placed.Rotation = rotation;
    _items[index].Degrees = rotation.ZDegrees();
  }
  placed.Z = position.z;
  placed.Scale = object.LossyScale();
  PlaceQuad(index, position, place);
}

void Renderer::QueueSlowQuad(std::size_t index) { _slowQuads.push_back({static_cast<uint32_t>(index), false}); }

bool Renderer::Before(std::size_t a, std::size_t b) const {
  const Placed& pa = _placed[a];
  const Placed& pb = _placed[b];
  // Hidden ones keep their creation order after the drawn ones, so they never break the order.
  if (pa.Visible != pb.Visible) return pa.Visible;
  const Item& ia = _items[a];
  const Item& ib = _items[b];
  if (!pa.Visible) return ia.Serial < ib.Serial;
  if (ia.Rank != ib.Rank) return ia.Rank < ib.Rank;  // layer, then order in the layer
  if (pa.Z != pb.Z) return pa.Z > pb.Z;  // far first, so nearer sprites cover them
  return ia.Serial < ib.Serial;
}

void Renderer::SortItems() {
  const std::size_t n = _items.size();
  _sortOrder.resize(n);
  for (std::size_t i = 0; i < n; ++i) _sortOrder[i] = static_cast<uint32_t>(i);
  std::sort(_sortOrder.begin(), _sortOrder.end(), [this](uint32_t a, uint32_t b) { return Before(a, b); });
  _sortedItems.clear();
  _sortedPlaced.clear();
  for (uint32_t from : _sortOrder) {
    _sortedItems.push_back(_items[from]);
    _sortedPlaced.push_back(_placed[from]);
  }
  _items.swap(_sortedItems);
  _placed.swap(_sortedPlaced);
  for (std::size_t i = 0; i < n; ++i) _items[i].Renderer->_drawSlot = static_cast<uint32_t>(i);
}

void Renderer::DrawWorld(const Camera& camera, Engine::ScreenSize size) {
  float k = camera.PixelsPerUnit(size);
  if (k == 0) return;
  SyncItems();  // composing the masked sprites may have bound some
  if (_pendingCount > 0) BindPendingItems(camera);

  // Every renderer is kept in last frame's drawing order; the order orders every pair (creation
  // breaks the last tie), so the hidden ones can sit in it. It is checked only when a key of it
  // changed, and sorted again only when something moved out of place.
  const QuadPlacement place{camera.GetGameObject().Position(), k, size.Width * 0.5f, size.Height * 0.5f};
  const uint32_t mask = static_cast<uint32_t>(camera.CullingMask());
  const bool seesAll = camera.CullingMask() == Camera::Everything;
  // The quads of the last pass stay, item for item, while the same camera draws from the same place;
  // then a sprite that only moved has only its place written.
  const QuadsOwner owner{&camera, place, mask};
  const std::size_t n = _items.size();
  if (_quads.size() < n) {
    _quads.resize(n);
    _quadsKept = false;
  }
  const bool kept = _quadsKept && _quadsOwner == owner;
  _quadsOwner = owner;
  _quadsKept = false;  // until this pass has placed them all
  _slowQuads.clear();
  bool keysChanged = _orderStale;
  _orderStale = false;
  std::size_t visibleCount = 0;
  // One pass over the objects reads all the frame needs of each, so each is visited once; while the
  // order holds, each one's quad is placed in the same pass, at its own index.
  for (std::size_t i = 0; i < n; ++i) {
    Placed& placed = _placed[i];
    if (placed.LiveMaterial) {
      const Item& item = _items[i];
      if (item.MaterialKey->Version() != item.MaterialVersion) ReadMaterial(i);
    }
    bool visible = false;
    if (placed.Drawable) {
      // As Camera::Sees has it.
      const int layer = placed.Object->Layer();
      visible = layer < 0 || layer > 31 ? seesAll : (mask >> layer & 1u) != 0;
    }
    if (visible != placed.Visible) {
      placed.Visible = visible;
      placed.QuadStale = true;
      keysChanged = true;
    }
    if (!visible) continue;
    ++visibleCount;
    const float z = placed.Z;
    if (!kept) placed.QuadStale = true;
    UpdateQuad(i, place);
    if (Bits(z) != Bits(placed.Z)) keysChanged = true;
  }
  if (keysChanged) {
    bool sorted = true;
    for (std::size_t i = 1; i < n && sorted; ++i) sorted = !Before(i, i - 1);
    if (!sorted) {
      SortItems();
      _slowQuads.clear();
      for (std::size_t i = 0; i < visibleCount; ++i) PlaceQuad(i, _placed[i].Object->Position(), place);
    }
  }
  _quadCount = visibleCount;
  SubmitQuads();
  _quadsKept = true;
}

void Renderer::SubmitQuads() {
  std::size_t from = 0;
  for (const auto& [at, skipped] : _slowQuads) {
    if (at > from) _backend.DrawQuads(_quads.data() + from, at - from);
    if (!skipped) DrawItem(at, _quads[at]);
    from = at + 1;
  }
  if (_quadCount > from) _backend.DrawQuads(_quads.data() + from, _quadCount - from);
}

}  // namespace Render
