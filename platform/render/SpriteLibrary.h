#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/AtlasSpriteRef.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Engine {
class FieldReader;
class ILog;
class IPackagedData;
}  // namespace Engine

namespace Render {

class IImageDecoder;

// Textures, sprites and materials for authored components. A texture is shared while anything still
// holds it and read again after that; a material is shared by every renderer that names its shader.
class SpriteLibrary {
 public:
  SpriteLibrary(const Engine::IPackagedData& data, const IImageDecoder& decoder, Engine::ILog& log);

  // A packaged PNG or JPEG; none (and an error in the log) when it is missing or no image.
  std::shared_ptr<const Texture> LoadTexture(std::string_view path, WrapMode wrap = WrapMode::Clamp);
  // An authored sprite field: {"texture": "<packaged path>", "pivot": [x, y], "pixelsPerUnit": n} (pivot
  // centred and 100 pixels per unit unless given). An atlas sprite field gives none here (see
  // AtlasSpriteOf); so does an absent or null field.
  std::shared_ptr<const Sprite> LoadSprite(const Engine::FieldReader& fields, std::string_view key);
  // An authored atlas sprite field, {"atlas": tag, "name": name}: bound by the renderer when first
  // drawn. None for any other field.
  static std::optional<AtlasSpriteRef> AtlasSpriteOf(const Engine::FieldReader& fields, std::string_view key);
  // The one shared material of a shader, by the shader's name. A name the renderer does not know
  // gives a material without parameters, drawn plain, with an error the first time.
  std::shared_ptr<Material> SharedMaterial(std::string_view shader);

 private:
  const Engine::IPackagedData& _data;
  const IImageDecoder& _decoder;
  Engine::ILog& _log;
  std::map<std::string, std::weak_ptr<const Texture>, std::less<>> _textures;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> _materials;
};

}  // namespace Render
