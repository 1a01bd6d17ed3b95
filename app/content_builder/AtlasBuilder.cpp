/*
 * Packs every subfolder of the atlases folder into one atlas of the bundle. AddAtlases lists the
 * folders and shares one image decoder among them; for each, AddAtlas reads the optional settings,
 * decodes the pictures, packs them into pages, encodes the pages as PNG and hands them to the
 * writer with one record per sprite. Folders, files and records are sorted, since directory
 * iteration promises no order and the bundle's content should not depend on it.
 */
#include "app/content_builder/AtlasBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "app/content_builder/ContentBuild/CustomTexturePacker.h"
#include "app/content_builder/ContentFiles.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/codec/PngEncoder.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"

namespace fs = std::filesystem;
using namespace Game::ContentBuild;

namespace ContentBuilder {

namespace {

// Anything but an array of exactly two elements gives the fallback, so a pivot of [0.5] is
// ignored. Two elements that are not numbers make the JSON library throw.
Engine::Vec2 Pair(const nlohmann::json& value, Engine::Vec2 fallback) {
  if (!value.is_array() || value.size() != 2) return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

void AddAtlas(Bundle::BundleWriter& bundle, const fs::path& folder, const Sdl::SdlImageDecoder& decoder) {
  std::string tag = folder.filename().string();
  static const std::regex tagName("[A-Za-z0-9_-]+");
  // regex_match covers the whole name, so one dot or space is enough to refuse the folder. The tag
  // becomes part of the default asset path below.
  if (!std::regex_match(tag, tagName)) throw std::runtime_error(folder.string() + ": an atlas tag is a plain name");
  nlohmann::json settings = nlohmann::json::object();
  if (fs::exists(folder / "atlas.json")) {
    std::ifstream in(folder / "atlas.json");
    // With exceptions turned off, broken syntax gives a discarded value, which is not an object
    // either; both cases end in the same message.
    settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) throw std::runtime_error((folder / "atlas.json").string() + ": not a JSON object");
  }
  std::string path = settings.value("path", "Assets/Atlases/" + tag + "/" + tag + ".spriteatlas");
  int maxSize = settings.value("maxSize", 1024);
  int padding = settings.value("padding", 2);
  nlohmann::json spriteSettings = settings.value("sprites", nlohmann::json::object());

  std::vector<fs::path> files;
  // Takes only files directly in the folder, and the extension is compared by case, so "a.PNG" is
  // not picked up.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<PackedSpriteDescription> sprites;
  for (const auto& file : files) {
    auto texture = std::make_shared<Render::Texture>(1, 1);
    std::string error;
    if (!texture->LoadImage(decoder, ReadFileBytes<std::vector<uint8_t>>(file), &error))
      throw std::runtime_error(file.string() + ": " + error);
    // The file stem is the sprite's name, and also the key under "sprites" in atlas.json.
    sprites.push_back({texture, file.stem().string()});
  }
  PackResult packed;
  try {
    packed = CustomTexturePacker::PackAtlas(sprites, maxSize, padding);
  } catch (const std::exception& e) {
    // Adds the tag, so that a packing error tells which atlas it belongs to.
    throw std::runtime_error("atlas " + tag + ": " + e.what());
  }

  // Cuts the extension: ".../units.spriteatlas" gives pages named ".../units_page0.png",
  // ".../units_page1.png" and so on. A path without a dot is kept whole.
  std::string stem = path.substr(0, path.rfind('.'));
  std::vector<Bundle::AtlasPage> pages;
  std::vector<std::vector<uint8_t>> pngs;
  for (size_t i = 0; i < packed.Pages.size(); ++i) {
    // `pages` and `pngs` grow together, so index i means the same page in both.
    pages.push_back({stem + "_page" + std::to_string(i) + ".png", packed.Pages[i]->Width(), packed.Pages[i]->Height()});
    pngs.push_back(Codec::PngEncoder::Encode(packed.Pages[i]->Width(), packed.Pages[i]->Height(), packed.Pages[i]->Pixels()));
  }
  // Sprite records in name order, whatever order the packer placed them in.
  std::sort(packed.Sprites.begin(), packed.Sprites.end(),
            [](const PackedSprite& a, const PackedSprite& b) { return a.Name < b.Name; });
  std::vector<Bundle::SpriteRecord> records;
  for (const auto& s : packed.Sprites) {
    // Starts with a centred pivot and an empty border; the settings below replace only what they
    // give in a valid shape.
    Bundle::SpriteRecord record{s.Name, s.PageIndex, s.SourceRect, {0.5f, 0.5f}, {}};
    if (spriteSettings.contains(s.Name)) {
      const auto& own = spriteSettings[s.Name];
      // A missing pivot arrives as JSON null, which Pair answers with the centred default.
      record.Pivot = Pair(own.value("pivot", nlohmann::json()), record.Pivot);
      if (own.contains("border") && own["border"].is_array() && own["border"].size() == 4)
        record.Border = {own["border"][0].get<float>(), own["border"][1].get<float>(), own["border"][2].get<float>(),
                         own["border"][3].get<float>()};
    }
    records.push_back(std::move(record));
  }
  bundle.AddAtlas(Bundle::SpriteAtlasData(tag, path, std::move(pages), std::move(records)), std::move(pngs));
}

}  // namespace

int AddAtlases(Bundle::BundleWriter& bundle, const fs::path& atlasesFolder) {
  // A missing folder means no atlases and is no error.
  if (!fs::is_directory(atlasesFolder)) return 0;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(atlasesFolder))
    if (entry.is_directory()) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  Sdl::SdlImageDecoder decoder;
  for (const auto& folder : folders) AddAtlas(bundle, folder, decoder);
  return static_cast<int>(folders.size());
}

}  // namespace ContentBuilder
