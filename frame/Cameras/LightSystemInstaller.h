#pragma once
#include <memory>

#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}
namespace Render {
class SpriteLibrary;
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
    std::shared_ptr<const Render::Texture> FillTexture;
  };

  LightSystemInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "LayerName" (a mask: an integer, or a list of layer numbers) and
  // "FillTexture" (a packaged picture).
  static Settings ReadSettings(const Engine::FieldReader& fields, Render::SpriteLibrary& sprites);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Systems::LightSystem
