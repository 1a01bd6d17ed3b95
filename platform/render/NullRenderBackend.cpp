#include "platform/render/NullRenderBackend.h"

#include "platform/render/Texture.h"

namespace Render {

TextureHandle NullRenderBackend::CreateTexture(const Texture& texture) {
  TextureHandle handle = _next++;
  _textures[handle] = {static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
  return handle;
}

void NullRenderBackend::ReleaseTexture(TextureHandle handle) { _textures.erase(handle); }

void NullRenderBackend::BeginFrame(Engine::ScreenSize screen, Engine::Color clear) {
  _screen = screen;
  _clear = clear;
  _clip.reset();
  _drawing.clear();
}

void NullRenderBackend::EndFrame() {
  _lastFrame = std::move(_drawing);
  _drawing.clear();
  ++_frames;
}

Engine::Vec2 NullRenderBackend::TextureSize(TextureHandle handle) const {
  auto it = _textures.find(handle);
  return it == _textures.end() ? Engine::Vec2{} : it->second;
}

}  // namespace Render
