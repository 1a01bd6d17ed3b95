#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimationData.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class ILog;
}  // namespace Engine

namespace Render {
class SpriteRenderer;
}

namespace Animation {

// Applies one clip's keys to the objects they name below a root object. Bind once, then Sample at
// any time of the clip; a key already written is not written again until Reset.
class ClipSampler {
 public:
  // Finds the curves' objects below `root`. A curve naming a missing child, or sprite keys on an
  // object without a SpriteRenderer, is logged as an error starting with `where` and left out.
  void Bind(const ClipData& clip, Engine::GameObject& root, Engine::ILog& log, const std::string& where);
  // The next Sample writes every key again.
  void Reset();
  // The clip's pose at `time` seconds (sprites and active flags step, positions and scales blend).
  void Sample(const ClipData& clip, float time);

 private:
  struct Binding {
    Engine::Handle<Engine::GameObject> Object;
    Engine::Handle<Render::SpriteRenderer> Renderer;
    Engine::Vec3 LastValue;
    int32_t LastKey = -1;
    bool HasLast = false;
    bool Valid = false;
  };
  std::vector<Binding> _bindings;
};

}  // namespace Animation
