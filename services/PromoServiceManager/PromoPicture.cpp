/*
 * Checks the bytes of a promotion picture, cheapest test first, and only then decodes them into a
 * texture. Decode refuses by byte count, then by the size Probe reads from the header, then by a
 * missing end, so the decoder gets only input of bounded size. The decoder's output must match
 * that same header before it becomes a texture. No state is shared between calls.
 */
#include "services/PromoServiceManager/PromoPicture.h"

#include <algorithm>

#include "platform/render/IImageDecoder.h"
#include "platform/render/Texture.h"

namespace Game::Managers::PromoServiceManager {

namespace {

// Most significant byte first, as PNG and JPEG store their numbers. The caller must have checked
// that all the bytes read are there.
uint32_t Big32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}
uint32_t Big16(std::span<const uint8_t> b, size_t at) { return uint32_t(b[at]) << 8 | uint32_t(b[at + 1]); }

PromoPicture::Header ProbePng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the 8 of the signature and the whole first chunk: 4 of length, 4 of type, 13 of
  // data and 4 of checksum.
  if (bytes.size() < 33 || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin())) return {};
  // The first chunk is IHDR: width and height at bytes 16 and 20.
  if (Big32(bytes, 8) != 13 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return {};
  const uint32_t width = Big32(bytes, 16), height = Big32(bytes, 20);
  // Larger values would not fit the int fields of Header.
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
  return {int(width), int(height)};
}

PromoPicture::Header ProbeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return {};
  // Walk the segments up to the first frame header (SOF0 to SOF15 but DHT, JPG and DAC).
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return {};
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return {};  // the image data begins without a frame header
    const uint32_t length = Big16(bytes, at + 2);
    if (length < 2) return {};
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The 7 bytes are the length itself (2), the sample precision (1), the height (2) and the
      // width (2), so the height comes before the width.
      if (at + 9 > bytes.size() || length < 7) return {};
      return {int(Big16(bytes, at + 7)), int(Big16(bytes, at + 5))};
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 is
    // followed by the next one at 20.
    at += 2 + length;
  }
  return {};
}

// A picture cut short never reaches the decoder: a PNG ends with its IEND chunk, a JPEG with its
// end-of-image marker (a few bytes of padding after it are allowed).
bool IsComplete(std::span<const uint8_t> bytes, bool png) {
  if (png) {
    static constexpr uint8_t End[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return bytes.size() >= sizeof End && std::equal(std::begin(End), std::end(End), bytes.end() - sizeof End);
  }
  // Leaves room for 32 bytes after the marker: of 100 bytes, the earliest pair tested is 66 and
  // 67. The bytes must not be empty, or size() - 1 would wrap; Probe has ruled that out before
  // Decode gets here.
  const size_t from = bytes.size() > 34 ? bytes.size() - 34 : 0;
  for (size_t at = bytes.size() - 1; at > from; --at)
    if (bytes[at - 1] == 0xFF && bytes[at] == 0xD9) return true;
  return false;
}

}  // namespace

bool PromoPicture::IsPng(std::span<const uint8_t> bytes) { return ProbePng(bytes).Width > 0; }

PromoPicture::Header PromoPicture::Probe(std::span<const uint8_t> bytes) {
  Header png = ProbePng(bytes);
  return png.Width > 0 ? png : ProbeJpeg(bytes);
}

std::shared_ptr<const Render::Texture> PromoPicture::Decode(const Render::IImageDecoder& decoder,
                                                            std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() > MaxBytes) {
    error = "it is larger than " + std::to_string(MaxBytes) + " bytes";
    return nullptr;
  }
  const Header header = Probe(bytes);
  if (header.Width <= 0 || header.Height <= 0) {
    error = "it is neither a PNG nor a JPEG picture";
    return nullptr;
  }
  if (header.Width > MaxSide || header.Height > MaxSide) {
    error = "it is " + std::to_string(header.Width) + "x" + std::to_string(header.Height) + " pixels, more than " +
            std::to_string(MaxSide) + " a side";
    return nullptr;
  }
  if (!IsComplete(bytes, IsPng(bytes))) {
    error = "it is cut short";
    return nullptr;
  }
  auto image = decoder.Decode(bytes, error);
  if (!image) return nullptr;
  // Callers budget memory from the header's size, so the decoded picture must have exactly that
  // size, at four bytes a pixel.
  if (image->Width != header.Width || image->Height != header.Height ||
      image->Rgba.size() != size_t(image->Width) * size_t(image->Height) * 4) {
    error = "it decodes to something other than its header says";
    return nullptr;
  }
  return std::make_shared<const Render::Texture>(image->Width, image->Height, std::move(image->Rgba));
}

}  // namespace Game::Managers::PromoServiceManager
