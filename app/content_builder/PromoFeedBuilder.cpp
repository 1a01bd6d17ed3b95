/*
 * Copies the feed byte for byte, then scans the same text for picture addresses and draws a tile
 * for each match next to the copy. A tile's colour depends on the picture's name alone, so
 * repeated builds draw the same tile. A picture that can't be encoded as JPEG or written ends the
 * build with an exception.
 */
#include "app/content_builder/PromoFeedBuilder.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/codec/Md5.h"
#include "platform/codec/PngEncoder.h"
#include "platform/sdl/SdlJpegEncoder.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr int Side = 128;
constexpr int Frame = 8;

std::vector<uint8_t> Placeholder(const std::string& name) {
  // Each channel is 96 + byte % 160, which stays within 96..255: a digest byte of 200 gives 136,
  // and 68 in the frame.
  const auto digest = Codec::Md5::Of(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  // A light colour, so that the frame (half as bright) reads against it.
  const uint8_t r = uint8_t(96 + digest[0] % 160), g = uint8_t(96 + digest[1] % 160), b = uint8_t(96 + digest[2] % 160);
  std::vector<uint8_t> rgba(size_t(Side) * Side * 4);
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      const bool frame = x < Frame || y < Frame || x >= Side - Frame || y >= Side - Frame;
      // Four bytes a pixel, row after row: x = 1, y = 2 starts at byte (2 * 128 + 1) * 4 = 1028.
      uint8_t* p = &rgba[(size_t(y) * Side + size_t(x)) * 4];
      p[0] = frame ? uint8_t(r / 2) : r;
      p[1] = frame ? uint8_t(g / 2) : g;
      p[2] = frame ? uint8_t(b / 2) : b;
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

void BuildPromoFeed(const fs::path& content, const fs::path& server) {
  const fs::path feed = content / "promo" / "promo_mobile.xml";
  if (!fs::exists(feed)) return;
  std::ifstream in(feed, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();

  const fs::path folder = server / "promo";
  fs::create_directories(folder);
  std::ofstream(folder / "promo_mobile.xml", std::ios::binary) << xml;

  auto write = [&folder](const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open fails this test too, so the open needs no test of its own.
    if (!out) throw std::runtime_error("cannot write " + (folder / file).string());
  };
  // "/promo/" must follow the host directly. The captured name admits no dot or slash, so the
  // files written from it stay inside the folder.
  static const std::regex image(R"re(image="https?://[^"/]+/promo/([A-Za-z0-9_-]+)\.png")re");
  // Counts matches, not distinct names: of four matches, numbers 1 and 3 also get a JPEG.
  int index = 0;
  for (std::sregex_iterator it(xml.begin(), xml.end(), image), end; it != end; ++it, ++index) {
    const std::string name = (*it)[1];
    const auto pixels = Placeholder(name);
    write(name + ".png", Codec::PngEncoder::Encode(Side, Side, pixels));
    // Every second picture also as JPEG, which the game asks for first: the sample shows both ways.
    if (index % 2 == 1) {
      std::string error;
      auto jpeg = Sdl::SdlJpegEncoder::Encode(Side, Side, pixels, 90, error);
      if (!jpeg) throw std::runtime_error("cannot encode " + name + ".jpg: " + error);
      write(name + ".jpg", *jpeg);
    }
  }
}

}  // namespace ContentBuilder
