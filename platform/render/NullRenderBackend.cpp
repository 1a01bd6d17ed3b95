/*
 * Records draws instead of making them. Quads go into one block, and runs mark the stretches that
 * share kind, clip and target. BeginFrame resets the state, draws append to _drawing, and EndFrame
 * swaps that into _last, from which full records are built on demand. Holes go to a list of their
 * own, so their order among the quads is not kept.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>
#include <utility>

#include "platform/render/Texture.h"

namespace Render {

TextureHandle NullRenderBackend::CreateTexture(const Texture& texture) {
  // Handles count up from 1, which leaves 0 to mean none.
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
  // A plain texture or an unknown handle selects the screen.
  _target = IsRenderTarget(target) ? target : 0;
  _clip.reset();
  _stateChanged = true;
}

// The run is pushed before Room raises Count, so its First is the index of the blank quad. That
// quad gives the run one entry, which puts the clear in its place among the listed draws.
void NullRenderBackend::Clear(Engine::Color color) {
  // A clear fills the whole target, whatever the clip.
  _drawing.Runs.push_back({DrawKind::Clear, std::nullopt, _target, color, _drawing.Count, 1});
  *_drawing.Room(1) = QuadDraw{};
  _stateChanged = true;
}

void NullRenderBackend::DrawQuads(const QuadDraw* quads, std::size_t count) {
  if (count == 0) return;
  // Must come before Room, because a new run takes its First from the current Count. Room grows
  // Quads and not Runs, so the reference stays valid.
  Run& run = RunFor(DrawKind::Quad);
  std::copy_n(quads, count, _drawing.Room(count));
  run.Count += count;
}

void NullRenderBackend::BeginFrame(Engine::ScreenSize screen, Engine::Color clear) {
  _screen = screen;
  _clear = clear;
  _clip.reset();
  _target = 0;
  _stateChanged = true;
  _drawing.Clear();
  _holes.clear();
}

void NullRenderBackend::EndFrame() {
  // Swapped, not moved: the next frame records into the memory of the one before.
  std::swap(_last, _drawing);
  _drawing.Clear();
  std::swap(_lastHoles, _holes);
  _holes.clear();
  _lastFrameListed = false;
  ++_frames;
}

void NullRenderBackend::ListLastFrame() const {
  _lastFrame.clear();
  _lastFrame.reserve(_last.Count);
  // A run with First 3 and Count 2 yields Quads[3] and Quads[4], each with the run's clip and
  // target.
  for (const Run& run : _last.Runs)
    for (std::size_t i = 0; i < run.Count; ++i)
      _lastFrame.push_back({run.Kind, _last.Quads[run.First + i], run.Clip, run.Target, run.ClearColor});
  _lastFrameListed = true;
}

std::vector<NullRenderBackend::RecordedDraw> NullRenderBackend::LastFrameInto(TextureHandle target) const {
  std::vector<RecordedDraw> out;
  for (const auto& draw : LastFrame())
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
