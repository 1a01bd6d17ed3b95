#pragma once
#include <string>

namespace Render {

// A sprite packed in an atlas, named as authored ({"atlas": tag, "name": name}), before its atlas
// is bound: the renderer binds the atlas the first time the sprite is drawn.
struct AtlasSpriteRef {
  std::string Atlas;
  std::string Name;
  friend bool operator==(const AtlasSpriteRef&, const AtlasSpriteRef&) = default;
};

}  // namespace Render
