#pragma once
#include <memory>
#include <string>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Render {
class IImageDecoder;
class Texture;
}  // namespace Render

namespace Game::Systems::LightSystem {

// The night overlay of a level: the light system with its layer mask and fill, and the scene's
// light circles.
class LightSystemInstaller final : public DI::Installer {
 public:
  struct Settings {
    // The drawing layers that hold the light circles, as a bit mask.
    int LayerName = 0;
    // A packaged picture; none leaves the overlay plain.
    std::string FillTexture;
    // "FillTexture"; "LayerName" (a mask: an integer, or a list of layer numbers) is read after it.
    static const Engine::FieldTable<Settings>& Fields();
  };

  // Loads the fill picture through `decoder`, which is needed only here.
  LightSystemInstaller(Settings settings, Context::InstallContext& context, const Render::IImageDecoder& decoder);
  void InstallBindings(DI::Container& container) override;

  // Authored fields: see Settings.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  std::shared_ptr<const Render::Texture> _fillTexture;
  Context::InstallContext& _context;
};

}  // namespace Game::Systems::LightSystem
