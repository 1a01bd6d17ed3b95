/*
 * Turns authored fields into sprites and shader names into materials, decoding a picture only when
 * no live copy of it remains. A sprite field is served by LoadSprite or AtlasSpriteOf according to
 * whether it has an "atlas" key, and LoadSprite gets its picture through LoadTexture. Textures are
 * held weakly, so it is the sprites that keep them alive; materials are held for the library's
 * life.
 */
#include "platform/render/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/render/IImageDecoder.h"

namespace Render {

SpriteLibrary::SpriteLibrary(const Engine::IPackagedData& data, const IImageDecoder& decoder, Engine::ILog& log)
    : _data(data), _decoder(decoder), _log(log) {}

std::shared_ptr<const Texture> SpriteLibrary::LoadTexture(std::string_view path, WrapMode wrap) {
  // The wrap mode is part of the key: one path asked for in both modes gives two textures.
  std::string key = std::string(path) + (wrap == WrapMode::Repeat ? "#repeat" : "#clamp");
  auto it = _textures.find(key);
  if (it != _textures.end())
    if (auto alive = it->second.lock()) return alive;
  auto bytes = _data.ReadBytes(path);
  if (!bytes) {
    _log.ErrorF("Texture \"{0}\" is not in the packaged data", path);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(1, 1, wrap);
  std::string error;
  if (!texture->LoadImage(_decoder, *bytes, &error)) {
    _log.ErrorF("Texture \"{0}\" could not be read: {1}", path, error);
    return nullptr;
  }
  // Assigned rather than emplaced, because an expired entry may still sit under the key and must
  // be replaced. A failed read stores nothing, so the next call tries again.
  _textures[key] = texture;
  return texture;
}

std::shared_ptr<const Sprite> SpriteLibrary::LoadSprite(const Engine::FieldReader& fields, std::string_view key) {
  if (!fields.Has(key)) return nullptr;
  if (!fields.Raw(key).is_object()) fields.Fail(key, "expected {\"texture\": \"<path>\"} or {\"atlas\": ..., \"name\": ...}");
  auto sprite = fields.Nested(key);
  // A field with both keys counts as an atlas sprite.
  if (sprite.Has("atlas")) return nullptr;
  std::string path = sprite.String("texture");
  if (path.empty()) fields.Fail(key, "a sprite needs \"texture\" or \"atlas\"");
  Engine::Vec2 pivot = sprite.Vector2("pivot", Sprite::PivotCenter);
  float pixelsPerUnit = sprite.Float("pixelsPerUnit", Sprite::DefaultPixelsPerUnit);
  if (!(pixelsPerUnit > 0)) fields.Fail(key, "pixelsPerUnit must be positive");
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  return Sprite::FromTexture(texture, pivot, pixelsPerUnit);
}

std::optional<AtlasSpriteRef> SpriteLibrary::AtlasSpriteOf(const Engine::FieldReader& fields, std::string_view key) {
  if (!fields.Has(key) || !fields.Raw(key).is_object()) return std::nullopt;
  auto sprite = fields.Nested(key);
  if (!sprite.Has("atlas")) return std::nullopt;
  AtlasSpriteRef ref{sprite.String("atlas"), sprite.String("name")};
  if (ref.Atlas.empty() || ref.Name.empty()) fields.Fail(key, "an atlas sprite needs \"atlas\" and \"name\"");
  return ref;
}

std::shared_ptr<Material> SpriteLibrary::SharedMaterial(std::string_view shader) {
  auto it = _materials.find(shader);
  if (it != _materials.end()) return it->second;
  auto known = Shader::Find(shader);
  if (!known) {
    _log.ErrorF("Shader \"{0}\" is not one the renderer knows: drawn plain", shader);
    // The material made from this is stored below under the unknown name, so the next request
    // finds it and logs nothing.
    known = Shader::WithNames(std::string(shader), {});
  }
  auto material = std::make_shared<Material>(std::move(known));
  _materials.emplace(std::string(shader), material);
  return material;
}

}  // namespace Render
