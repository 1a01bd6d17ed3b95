#include "platform/render/NullRenderBackend.h"

#include <utility>

#include "platform/render/Texture.h"

namespace Render {

TextureHandle NullRenderBackend::CreateTexture(const Texture& texture) {
  TextureHandle handle = _next++;
  _textures[handle] = {{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, false};
  return handle;
}

TextureHandle NullRenderBackend::CreateRenderTarget(int width, int height) {
  if (!_renderTargets || width <= 0 || height <= 0) return 0;
  TextureHandle handle = _next++;
  _textures[handle] = {{static_cast<float>(width), static_cast<float>(height)}, true};
  return handle;
}

void NullRenderBackend::ReleaseTexture(TextureHandle handle) {
  _textures.erase(handle);
  if (handle == _target) _target = 0;
}

void NullRenderBackend::SetRenderTarget(TextureHandle target) {
  _target = IsRenderTarget(target) ? target : 0;
  _clip.reset();
}

void NullRenderBackend::Clear(Engine::Color color) {
  _drawing.push_back({DrawKind::Clear, {}, std::nullopt, _target, color});
}

void NullRenderBackend::BeginFrame(Engine::ScreenSize screen, Engine::Color clear) {
  _screen = screen;
  _clear = clear;
  _clip.reset();
  _target = 0;
  _drawing.clear();
}

void NullRenderBackend::EndFrame() {
  // Swapped, not moved: the next frame records into the memory of the one before.
  std::swap(_lastFrame, _drawing);
  _drawing.clear();
  ++_frames;
}

std::vector<NullRenderBackend::RecordedDraw> NullRenderBackend::LastFrameInto(TextureHandle target) const {
  std::vector<RecordedDraw> out;
  for (const auto& draw : _lastFrame)
    if (draw.Target == target) out.push_back(draw);
  return out;
}

Engine::Vec2 NullRenderBackend::TextureSize(TextureHandle handle) const {
  auto it = _textures.find(handle);
  return it == _textures.end() ? Engine::Vec2{} : it->second.Size;
}

bool NullRenderBackend::IsRenderTarget(TextureHandle handle) const {
  auto it = _textures.find(handle);
  return it != _textures.end() && it->second.IsTarget;
}

}  // namespace Render
