/*
 * Loads a packaged picture in steps, from bytes to texture to sprite, and gives null as soon as a
 * step fails, so callers have to check the result. GetSprite calls LoadTexturePNG, which calls
 * LoadBytes. The logo component beside them only holds scene-authored objects and does not call
 * the loader.
 */
#include "hud/LogoLoader/LogoLoader.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Game::UI {

std::optional<std::vector<uint8_t>> LogoLoader::LoadBytes(const Engine::IPackagedData& data, const std::string& path) {
  return data.ReadBytes(path);
}

std::shared_ptr<Render::Texture> LogoLoader::LoadTexturePNG(const Sources& sources, const std::string& path,
                                                            TextureFormat, bool isRepeat, bool isMipMap, bool, int) {
  if (!sources.Data.Exists(path)) return nullptr;
  auto bytes = LoadBytes(sources.Data, path);
  if (!bytes) return nullptr;
  // The 1 by 1 size is a placeholder until LoadImage puts the decoded picture in.
  auto texture = std::make_shared<Render::Texture>(1, 1, isRepeat ? Render::WrapMode::Repeat : Render::WrapMode::Clamp);
  texture->SetMipMaps(isMipMap);
  std::string error;
  if (!texture->LoadImage(sources.Decoder, *bytes, &error)) {
    sources.Log.Warning("LogoLoader: the picture " + path + " does not decode (" + error + "); no logo is made of it");
    return nullptr;
  }
  return texture;
}

std::shared_ptr<const Render::Sprite> LogoLoader::GetSprite(const Sources& sources, const std::string& filename) {
  auto texture = LoadTexturePNG(sources, filename, TextureFormat::ARGB32, true, false, false, 0);
  if (!texture) return nullptr;
  // The rectangle is taken after decoding, so it covers the whole picture: 200 by 100 pixels at
  // 100 pixels a unit gives a sprite of 2 by 1 units.
  return std::make_shared<Render::Sprite>(
      texture, Engine::Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
      Render::Sprite::PivotLowerLeft, Render::Sprite::DefaultPixelsPerUnit, filename);
}

const Engine::FieldTable<UiGameLogo>& UiGameLogo::Fields() {
  static const Engine::FieldTable<UiGameLogo> table{
      {"MainLogoImage", &UiGameLogo::MainLogoImage},
      {"LogoRibbonImage", &UiGameLogo::LogoRibbonImage},
  };
  return table;
}

}  // namespace Game::UI
