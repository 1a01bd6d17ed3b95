#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/render/SpriteAtlas.h"

namespace Game::Managers::PackManager {

// Assets of the common bundle by asset path (any letter case). What a type T can be: a sprite atlas
// ready to draw (Render::SpriteAtlas), a settings record (nlohmann::json) or raw bytes
// (std::vector<uint8_t>, also pictures and sound clips). The callback receives null when the bundle has no such asset or
// it is of another type.
template <typename T>
using AssetCallback = std::function<void(std::shared_ptr<const T>)>;

class IBundleProvider {
 public:
  virtual ~IBundleProvider() = default;

  // Answered inside the call when the path was asked for before, else in a later frame.
  template <typename T>
  void GetAssetFromBundleAsync(const std::string& path, AssetCallback<T> callback);
  // Always answered inside the call.
  template <typename T>
  void GetAssetFromBundle(const std::string& path, AssetCallback<T> callback);

 protected:
  // The untyped object and its callback; each implementation casts by the entry's kind.
  using AnyCallback = std::function<void(const std::shared_ptr<const void>& object, int kind)>;
  virtual void GetAnyAsync(const std::string& path, AnyCallback callback) = 0;
  virtual void GetAny(const std::string& path, AnyCallback callback) = 0;

 public:
  // The kind of object a type stands for; -1 for a type no bundle holds.
  template <typename T>
  static constexpr int KindOf();
};

// Object kinds of the cache: 0 atlas, 1 record, 2 bytes.
template <typename T>
constexpr int IBundleProvider::KindOf() {
  if constexpr (std::is_same_v<T, Render::SpriteAtlas>) return 0;
  else if constexpr (std::is_same_v<T, nlohmann::json>) return 1;
  else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return 2;
  else return -1;
}

template <typename T>
void IBundleProvider::GetAssetFromBundleAsync(const std::string& path, AssetCallback<T> callback) {
  GetAnyAsync(path, [callback = std::move(callback)](const std::shared_ptr<const void>& object, int kind) {
    if (object && kind == KindOf<T>()) callback(std::static_pointer_cast<const T>(object));
    else callback(nullptr);
  });
}

template <typename T>
void IBundleProvider::GetAssetFromBundle(const std::string& path, AssetCallback<T> callback) {
  GetAny(path, [callback = std::move(callback)](const std::shared_ptr<const void>& object, int kind) {
    if (object && kind == KindOf<T>()) callback(std::static_pointer_cast<const T>(object));
    else callback(nullptr);
  });
}

}  // namespace Game::Managers::PackManager
