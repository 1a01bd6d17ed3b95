#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle/EntryType.h"
#include "platform/bundle/SpriteAtlasData.h"

namespace Bundle {

// Builds a bundle file for the content tooling. The output depends only on what was added: entries
// go in path order with fixed time stamps, so the same content always gives the same bytes, and
// the same MD5 in the checksum files.
class BundleWriter {
 public:
  BundleWriter(std::string name, std::string version);

  // Each Add throws std::invalid_argument for an unsafe path, the manifest's own name, or a path
  // already added (paths compare in lower case).
  void Add(std::string path, EntryType type, std::vector<uint8_t> bytes);
  // Scene data as JSON text; throws Engine::SceneDataError when it is no scene. Scenes are listed in
  // the order they were added.
  void AddScene(std::string path, std::string_view json);
  void AddRecord(std::string path, const nlohmann::json& record);
  // The atlas at its own path and its pages (PNG bytes, one per page of the atlas, in order).
  void AddAtlas(const SpriteAtlasData& atlas, std::vector<std::vector<uint8_t>> pagePngs);

  size_t EntryCount() const { return _entries.size(); }
  std::vector<uint8_t> ToBytes() const;
  // Writes "<path>.tmp" and renames it into place, so a reader never sees half a bundle. False, with
  // `error` saying why, on failure.
  bool WriteFile(const std::string& path, std::string* error = nullptr) const;

 private:
  struct Entry {
    std::string Path;
    EntryType Type;
    std::vector<uint8_t> Bytes;
  };
  std::string _name;
  std::string _version;
  std::map<std::string, Entry> _entries;  // lower-case path -> entry
  std::vector<std::string> _scenes;
};

}  // namespace Bundle
