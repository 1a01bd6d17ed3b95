#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Engine {
class ILog;
class IPackagedData;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class IImageDecoder;
class Sprite;
class Texture;
}  // namespace Render

namespace Game::UI {

// Pictures packaged with the game turned into textures and sprites (the game's logo). No state: the
// packaged data, the decoder and the log are handed in.
class LogoLoader {
 public:
  enum class TextureFormat : int32_t { ARGB32 = 0, RGBA32 = 1 };
  struct Sources {
    const Engine::IPackagedData& Data;
    const Render::IImageDecoder& Decoder;
    Engine::ILog& Log;
  };

  // The picture at `path` as a texture with the picture's size, repeating or clamped, with or
  // without mipmaps; none for a missing file, and none with a warning naming the file for bytes that
  // do not decode. Every format is kept as 8 bits per channel; `compressed` and `maxsize` change
  // nothing.
  static std::shared_ptr<Render::Texture> LoadTexturePNG(const Sources& sources, const std::string& path,
                                                         TextureFormat format, bool isRepeat, bool isMipMap,
                                                         bool compressed, int maxsize);
  // A sprite over the whole picture, pivot at its lower-left corner, 100 pixels a world unit; none
  // when the picture cannot be loaded.
  static std::shared_ptr<const Render::Sprite> GetSprite(const Sources& sources, const std::string& filename);
  // Every byte of a packaged file; none when there is no such file.
  static std::optional<std::vector<uint8_t>> LoadBytes(const Engine::IPackagedData& data, const std::string& path);
};

// The two pictures of the game's logo, as a scene authors them.
class UiGameLogo final : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> MainLogoImage;
  Engine::Handle<Engine::GameObject> LogoRibbonImage;
  // Authored as "MainLogoImage" and "LogoRibbonImage" (objects with an image).
  static const Engine::FieldTable<UiGameLogo>& Fields();
};

}  // namespace Game::UI
