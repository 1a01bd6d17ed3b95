#include "app/content_builder/PromoFeedBuilder.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/codec/Md5.h"
#include "platform/codec/PngEncoder.h"

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr int Side = 128;
constexpr int Frame = 8;

std::vector<uint8_t> Placeholder(const std::string& name) {
  const auto digest = Codec::Md5::Of(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  // A light colour, so that the frame (half as bright) reads against it.
  const uint8_t r = uint8_t(96 + digest[0] % 160), g = uint8_t(96 + digest[1] % 160), b = uint8_t(96 + digest[2] % 160);
  std::vector<uint8_t> rgba(size_t(Side) * Side * 4);
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      const bool frame = x < Frame || y < Frame || x >= Side - Frame || y >= Side - Frame;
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

  static const std::regex image(R"re(image="https?://[^"/]+/promo/([A-Za-z0-9_-]+)\.png")re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), image), end; it != end; ++it) {
    const std::string name = (*it)[1];
    const auto png = Codec::PngEncoder::Encode(Side, Side, Placeholder(name));
    std::ofstream out(folder / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) throw std::runtime_error("cannot write " + (folder / (name + ".png")).string());
  }
}

}  // namespace ContentBuilder
