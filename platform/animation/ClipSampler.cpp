/*
 * Turns a clip's curves into writes on game objects. Bind resolves each curve to a target once,
 * and Sample then finds the key for the given time and writes its value, skipping what it wrote
 * last. Bindings match curves by index, so Sample must be given the same clip that Bind was.
 */
#include "platform/animation/ClipSampler.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace Animation {

namespace {

// The last key at or before `time` (the first key before it), starting the search from `hint`.
int32_t KeyAt(const std::vector<float>& times, float time, int32_t hint) {
  const auto count = static_cast<int32_t>(times.size());
  // A hint at or before the time lets forward play go on from the last key; after a loop or a
  // backward step the search restarts at 0. With keys at 0, 1 and 2 s and hint 1, a time of 0.5
  // fails the test and yields key 0.
  int32_t i = (hint >= 0 && hint < count && times[static_cast<size_t>(hint)] <= time) ? hint : 0;
  while (i + 1 < count && times[static_cast<size_t>(i + 1)] <= time) ++i;
  return i;
}

// Blends linearly from the key to the next one, and holds the value before the first key and from
// the last key on. With x at 10 at 1 s and 20 at 3 s, a time of 1.5 gives a fraction of 0.25 and x
// = 12.5. The curve needs at least one key.
Engine::Vec3 VectorAt(const CurveData& curve, float time, int32_t key) {
  const auto k = static_cast<size_t>(key);
  if (k + 1 >= curve.Times.size() || time <= curve.Times[k]) return curve.Vectors[k];
  // Above zero here, because KeyAt chose the last key not after the time, so the next key lies
  // strictly later.
  const float span = curve.Times[k + 1] - curve.Times[k];
  const float f = std::clamp((time - curve.Times[k]) / span, 0.0f, 1.0f);
  return curve.Vectors[k] + (curve.Vectors[k + 1] - curve.Vectors[k]) * f;
}

}  // namespace

void ClipSampler::Bind(const ClipData& clip, Engine::GameObject& root, Engine::ILog& log, const std::string& where) {
  _bindings.assign(clip.Curves.size(), {});
  for (size_t k = 0; k < clip.Curves.size(); ++k) {
    const CurveData& curve = clip.Curves[k];
    Engine::GameObject* target = curve.Path.empty() ? &root : root.Find(curve.Path);
    if (!target) {
      log.Error(fmt::format("{} curve {}: \"{}\" has no child \"{}\"", where, k, root.Path(), curve.Path));
      // The binding keeps its place with Valid still false, so the later curves stay lined up with
      // theirs.
      continue;
    }
    Binding& binding = _bindings[k];
    binding.Object = target;
    if (curve.Property == CurveProperty::Sprite) {
      auto* renderer = target->Get<Render::SpriteRenderer>();
      if (!renderer) {
        log.Error(fmt::format("{} curve {}: \"{}\" has no SpriteRenderer for its sprite keys", where, k, target->Path()));
        continue;
      }
      binding.Renderer = renderer;
    }
    binding.Valid = true;
  }
}

void ClipSampler::Reset() {
  for (Binding& binding : _bindings) {
    binding.LastKey = -1;
    binding.HasLast = false;
  }
}

void ClipSampler::Sample(const ClipData& clip, float time) {
  // The second bound makes sampling before Bind do nothing.
  for (size_t k = 0; k < clip.Curves.size() && k < _bindings.size(); ++k) {
    Binding& binding = _bindings[k];
    if (!binding.Valid) continue;
    const CurveData& curve = clip.Curves[k];
    const int32_t key = KeyAt(curve.Times, time, binding.LastKey);
    switch (curve.Property) {
      case CurveProperty::Sprite: {
        if (key == binding.LastKey && binding.HasLast) break;
        if (auto* renderer = binding.Renderer.Get()) renderer->SetAtlasSprite(curve.Sprites[static_cast<size_t>(key)]);
        binding.LastKey = key;
        binding.HasLast = true;
        break;
      }
      case CurveProperty::Active: {
        // Writes only when the key changes, so a SetActive made by other code between two keys
        // stands until the next key is reached.
        if (key == binding.LastKey && binding.HasLast) break;
        if (auto* object = binding.Object.Get()) object->SetActive(curve.Flags[static_cast<size_t>(key)] != 0);
        binding.LastKey = key;
        binding.HasLast = true;
        break;
      }
      case CurveProperty::Position:
      case CurveProperty::Scale: {
        const Engine::Vec3 value = VectorAt(curve, time, key);
        // Here the key is just the search hint for the next call; whether to write is decided by
        // comparing values, as a blend changes between keys.
        binding.LastKey = key;
        if (binding.HasLast && value == binding.LastValue) break;
        if (auto* object = binding.Object.Get()) {
          if (curve.Property == CurveProperty::Position)
            object->SetLocalPosition(value);
          else
            object->SetLocalScale(value);
        }
        binding.LastValue = value;
        binding.HasLast = true;
        break;
      }
    }
  }
}

}  // namespace Animation
