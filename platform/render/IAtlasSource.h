#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Render {

class SpriteAtlas;

// Where the renderer gets an atlas by its tag, the first time a sprite packed in it is drawn (the
// game's asset bundles implement it; the renderer knows nothing of bundles). The answer may come
// inside the call or in a later frame; a source that has no atlas for the tag does not answer, and
// the sprites of that atlas stay undrawn.
class IAtlasSource {
 public:
  using AtlasCallback = std::function<void(std::shared_ptr<const SpriteAtlas>)>;

  virtual ~IAtlasSource() = default;
  virtual void RequestAtlas(const std::string& tag, AtlasCallback bind) = 0;
};

}  // namespace Render
