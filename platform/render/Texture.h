#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Render {

class IImageDecoder;

enum class WrapMode : int32_t { Repeat = 0, Clamp = 1 };

// RGBA32 pixels (rows from the top) with a wrap mode and a mipmap wish. The wish is kept as a value:
// nothing in the game is drawn small enough for the back ends to need mipmaps.
class Texture {
 public:
  // Opaque white pixels until something loads into it.
  Texture(int width, int height, WrapMode wrap = WrapMode::Clamp);
  // `rgba` holds width × height × 4 bytes; throws std::invalid_argument otherwise.
  Texture(int width, int height, std::vector<uint8_t> rgba, WrapMode wrap = WrapMode::Clamp);
  // A texture that cameras draw into: a size without pixels here, its picture lives in the back end.
  // Throws std::invalid_argument for a non-positive size.
  static std::shared_ptr<Texture> RenderTarget(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  WrapMode Wrap() const { return _wrap; }
  bool IsRenderTarget() const { return _isRenderTarget; }
  void SetWrap(WrapMode wrap) { _wrap = wrap; }
  bool HasMipMaps() const { return _mipMaps; }
  void SetMipMaps(bool mipMaps) { _mipMaps = mipMaps; }
  // Empty for a render target.
  const std::vector<uint8_t>& Pixels() const { return _rgba; }

  // Replaces size and pixels with the decoded image (a render target becomes a plain texture). On bad bytes the texture stays as it was and
  // `error` (when given) says why.
  bool LoadImage(const IImageDecoder& decoder, std::span<const uint8_t> bytes, std::string* error = nullptr);
  // Goes up whenever the pixels change, so the renderer knows to upload them again.
  uint32_t Version() const { return _version; }

 private:
  int _width;
  int _height;
  std::vector<uint8_t> _rgba;
  WrapMode _wrap;
  bool _mipMaps = false;
  bool _isRenderTarget = false;
  uint32_t _version = 1;
};

}  // namespace Render
