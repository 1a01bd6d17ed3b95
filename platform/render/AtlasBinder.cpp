/*
 * Looks sprites up in atlases kept by tag, and asks the current source for an atlas at the first
 * miss. The callback fills the map entry that Bind reads on later calls. SetSource drops the
 * request mark from entries still without an atlas, so their next Bind asks the new source.
 */
#include "platform/render/AtlasBinder.h"

#include "platform/core/Log.h"
#include "platform/render/IAtlasSource.h"
#include "platform/render/SpriteAtlas.h"

namespace Render {

AtlasBinder::AtlasBinder(Engine::ILog& log) : _log(log) {}

AtlasBinder::~AtlasBinder() { *_self = nullptr; }

void AtlasBinder::SetSource(IAtlasSource* source) {
  _source = source;
  for (auto& [tag, entry] : _atlases)
    if (!entry.Atlas) entry.Requested = false;
}

void AtlasBinder::ClearSource(const IAtlasSource& source) {
  if (_source == &source) SetSource(nullptr);
}

bool AtlasBinder::IsBound(std::string_view tag) const {
  auto found = _atlases.find(tag);
  return found != _atlases.end() && found->second.Atlas;
}

std::shared_ptr<const Sprite> AtlasBinder::Bind(const AtlasSpriteRef& ref) {
  auto found = _atlases.find(ref.Atlas);
  if (found == _atlases.end()) found = _atlases.emplace(ref.Atlas, Entry{}).first;
  if (!found->second.Atlas && !found->second.Requested && _source) {
    // Marked before the call, since the source may answer inside it.
    found->second.Requested = true;
    std::weak_ptr<AtlasBinder*> self = _self;
    _source->RequestAtlas(ref.Atlas, [self, tag = ref.Atlas](std::shared_ptr<const SpriteAtlas> atlas) {
      auto binder = self.lock();
      if (!binder || !*binder || !atlas) return;
      auto& entry = (*binder)->_atlases[tag];
      // The first answer wins when an old and a new source both deliver the tag.
      if (!entry.Atlas) entry.Atlas = std::move(atlas);
    });
  }
  // Inserting into a std::map leaves `found` valid, so an answer given inside RequestAtlas is
  // already seen here.
  const auto& atlas = found->second.Atlas;
  if (!atlas) return nullptr;
  auto sprite = atlas->GetSprite(ref.Name);
  if (!sprite && _reportedMissing.insert(ref.Atlas + "/" + ref.Name).second)
    _log.WarningF("Sprite \"{0}\" is not in the atlas \"{1}\"; it stays undrawn", ref.Name, ref.Atlas);
  return sprite;
}

}  // namespace Render
