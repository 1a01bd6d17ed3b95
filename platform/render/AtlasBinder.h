#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/AtlasSpriteRef.h"

namespace Engine {
class ILog;
}

namespace Render {

class IAtlasSource;
class Sprite;
class SpriteAtlas;

// The atlases the renderer has bound, by tag. The first sprite of an atlas that is not bound yet
// asks the source for it, once; the atlas is bound when the answer comes (inside the call or
// later) and its sprites draw from then on. Without a source, or without an answer, they stay
// undrawn.
class AtlasBinder {
 public:
  explicit AtlasBinder(Engine::ILog& log);
  ~AtlasBinder();
  AtlasBinder(const AtlasBinder&) = delete;
  AtlasBinder& operator=(const AtlasBinder&) = delete;

  // Replaces the source; tags asked of the old one and never answered are asked again. The source
  // must outlive its time here (ClearSource before it goes).
  void SetSource(IAtlasSource* source);
  // Forgets `source` when it is the current one. Atlases it has bound stay bound.
  void ClearSource(const IAtlasSource& source);

  // The sprite once its atlas is bound, else null. A name the bound atlas lacks is logged once and
  // gives null.
  std::shared_ptr<const Sprite> Bind(const AtlasSpriteRef& ref);
  bool IsBound(std::string_view tag) const;

 private:
  struct Entry {
    bool Requested = false;
    std::shared_ptr<const SpriteAtlas> Atlas;
  };

  Engine::ILog& _log;
  IAtlasSource* _source = nullptr;
  std::map<std::string, Entry, std::less<>> _atlases;
  std::set<std::string> _reportedMissing;
  // Lets an answer that comes after the binder is gone do nothing.
  std::shared_ptr<AtlasBinder*> _self = std::make_shared<AtlasBinder*>(this);
};

}  // namespace Render
