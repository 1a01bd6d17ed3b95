#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderPass.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace Render {

Renderer::Renderer(Engine::Engine& engine, IRenderBackend& backend)
    : _engine(engine), _backend(backend), _white(std::make_shared<const Texture>(1, 1)), _atlases(engine.Log()) {
  _hook = _engine.AddPhaseHook(Engine::FramePhase::Render, [this] { RenderFrame(); }, PhaseOrder);
}

Renderer::~Renderer() {
  _hook.Unsubscribe();
  for (auto& [texture, uploaded] : _uploaded) _backend.ReleaseTexture(uploaded.Handle);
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
  // A minimised window has no pixels to draw into.
  if (screen.Width > 0 && screen.Height > 0) {
    // Everything drawn off screen comes first, so the screen is one run of draws.
    RenderTargetCameras();
    if (camera) {
      ComposeMaskedSprites(*camera);
      DrawWorld(*camera, screen);
    }
    auto passes = _passes;
    for (auto& [order, pass] : passes) {
      _backend.SetClip(std::nullopt);
      pass->Draw(*this, screen);
    }
  }
  _backend.SetClip(std::nullopt);
  _backend.EndFrame();
  ReleaseUnusedTextures();
}

void Renderer::DrawSprite(const Sprite& sprite, Engine::Rect sourceInSprite, QuadDraw quad) {
  const auto& texture = sprite.GetTexture();
  Engine::Rect rect = sprite.TextureRect();
  // Sprite rects count rows from the bottom; textures store them from the top.
  quad.Source = {rect.x + sourceInSprite.x,
                 texture->Height() - (rect.y + sourceInSprite.y + sourceInSprite.height),
                 sourceInSprite.width, sourceInSprite.height};
  quad.Texture = HandleFor(texture);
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
  if (CanMaskSprites()) {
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

void Renderer::DrawWorld(const Camera& camera, Engine::ScreenSize size) {
  float k = camera.PixelsPerUnit(size);
  if (k == 0) return;

  auto& world = _engine.GetWorld();
  auto visible = [&camera](const SpriteRenderer& r) {
    const Engine::GameObject& o = r.GetGameObject();
    return o.ActiveInHierarchy() && r.Enabled() && r.GetColor().a > 0 && camera.Sees(o.Layer());
  };
  // Atlas sprites are bound as they are first seen, in creation order.
  world.ForEachOfTypeUnordered<SpriteRenderer>([&](SpriteRenderer& r) {
    if (r.AtlasSprite() && visible(r)) BindPendingSprite(r);
    return true;
  });
  // Every renderer is kept in last frame's drawing order; the order orders every pair (creation
  // breaks the last tie), so the hidden ones can sit in it, and it is sorted again only when
  // something moved out of place. A still level then costs one pass instead of a sort a frame.
  auto& items = _items;
  uint64_t changes = world.TypeChanges<SpriteRenderer>();
  if (changes != _itemsChanges) {
    items.clear();
    world.ForEachOfTypeUnordered<SpriteRenderer>([&](SpriteRenderer& r) {
      items.push_back({&r, 0, 0, 0, r.CreationSerial(), false});
      return true;
    }, true);
    _itemsChanges = changes;
  }
  for (auto& item : items) {
    SpriteRenderer& r = *item.Renderer;
    item.Visible = visible(r) && r.GetSprite();
    if (!item.Visible) continue;
    auto layer = std::find(_sortingLayers.begin(), _sortingLayers.end(), r.SortingLayer());
    item.Layer = layer == _sortingLayers.end() ? 0 : static_cast<int>(layer - _sortingLayers.begin());
    item.Order = r.SortingOrder();
    item.Z = r.GetGameObject().Position().z;
  }
  auto before = [](const Item& a, const Item& b) {
    // Hidden ones keep their creation order after the drawn ones, so they never break the order.
    if (a.Visible != b.Visible) return a.Visible;
    if (!a.Visible) return a.Serial < b.Serial;
    if (a.Layer != b.Layer) return a.Layer < b.Layer;
    if (a.Order != b.Order) return a.Order < b.Order;
    if (a.Z != b.Z) return a.Z > b.Z;  // far first, so nearer sprites cover them
    return a.Serial < b.Serial;
  };
  if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);

  for (auto& item : items) {
    if (!item.Visible) break;
    auto& object = item.Renderer->GetGameObject();
    const Sprite& sprite = *item.Renderer->GetSprite();
    Engine::Vec3 scale = object.LossyScale();
    if (scale.x == 0 || scale.y == 0) continue;
    Engine::Vec2 spriteSize = sprite.Size();
    Engine::Vec2 pivot = sprite.Pivot();
    Engine::Vec2 at = camera.WorldToScreen(object.Position(), size);
    float w = spriteSize.x * std::fabs(scale.x) * k;
    float h = spriteSize.y * std::fabs(scale.y) * k;
    // A negative scale mirrors the sprite about its pivot.
    float px = scale.x < 0 ? 1 - pivot.x : pivot.x;
    float py = scale.y < 0 ? 1 - pivot.y : pivot.y;
    QuadDraw quad;
    quad.Dest = {at.x - px * w, at.y - py * h, w, h};
    quad.Tint = item.Renderer->GetColor();
    quad.FlipX = item.Renderer->FlipX() != (scale.x < 0);
    quad.FlipY = item.Renderer->FlipY() != (scale.y < 0);
    quad.RotationDegrees = object.Rotation().ZDegrees();
    quad.Pivot = at;
    if (const Composed* composed = ComposedFor(*item.Renderer)) {
      quad.Texture = HandleFor(composed->Target);
      quad.Source = {0, 0, static_cast<float>(composed->Target->Width()), static_cast<float>(composed->Target->Height())};
      _backend.DrawQuad(quad);
      continue;
    }
    Engine::Rect rect = sprite.TextureRect();
    DrawSprite(sprite, {0, 0, rect.width, rect.height}, quad);
  }
}

}  // namespace Render
