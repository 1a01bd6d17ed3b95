/*
 * Holds a picture's size and pixels in step: the constructors, the render target factory and the
 * image loader each check a size before it is kept. Loading replaces the contents in place and
 * raises the version.
 */
#include "platform/render/Texture.h"

#include <stdexcept>

#include "platform/render/IImageDecoder.h"

namespace Render {

namespace {
// Widening before the multiplication keeps large sizes from overflowing int: 40000 x 40000 needs
// 6,400,000,000 bytes.
size_t ByteCount(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("A texture needs a positive size, not " + std::to_string(width) + "x" +
                                std::to_string(height));
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

Texture::Texture(int width, int height, WrapMode wrap)
    : _width(width), _height(height), _rgba(ByteCount(width, height), 255), _wrap(wrap) {}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, WrapMode wrap)
    : _width(width), _height(height), _rgba(std::move(rgba)), _wrap(wrap) {
  if (_rgba.size() != ByteCount(width, height))
    throw std::invalid_argument("Texture pixels hold " + std::to_string(_rgba.size()) + " bytes, not " +
                                std::to_string(ByteCount(width, height)));
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height) {
  // Called for its exception alone; the count is not used.
  ByteCount(width, height);
  // Starts at 1x1 so that no full-sized pixel buffer is allocated just to be cleared again.
  auto texture = std::make_shared<Texture>(1, 1);
  texture->_width = width;
  texture->_height = height;
  texture->_rgba.clear();
  texture->_isRenderTarget = true;
  return texture;
}

bool Texture::LoadImage(const IImageDecoder& decoder, std::span<const uint8_t> bytes, std::string* error) {
  std::string why;
  auto image = decoder.Decode(bytes, why);
  if (!image) {
    if (error) *error = why;
    return false;
  }
  DecodedImage& decoded = *image;
  // Checked before the first member is written, so a refused image leaves size, pixels and version
  // untouched.
  if (decoded.Width <= 0 || decoded.Height <= 0 ||
      decoded.Rgba.size() != static_cast<size_t>(decoded.Width) * decoded.Height * 4) {
    if (error) *error = "the decoder returned a malformed image";
    return false;
  }
  _width = decoded.Width;
  _height = decoded.Height;
  _rgba = std::move(decoded.Rgba);
  _isRenderTarget = false;
  ++_version;
  return true;
}

}  // namespace Render
