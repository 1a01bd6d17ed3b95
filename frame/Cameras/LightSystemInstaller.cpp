/*
 * Prepares what a level's light overlay needs and hands it to the container. The settings are read
 * from authored fields, the constructor turns the optional picture path into a texture, and
 * InstallBindings then publishes the mask, the texture, the light system and the list of scene
 * lights. The mask and the texture reach the light system through its factory, which resolves them
 * from the container instead of capturing them.
 */
#include "frame/Cameras/LightSystemInstaller.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Cameras/VisionComponent.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

namespace Game::Systems::LightSystem {

namespace {
// Sets the mask apart from any other int in the container; the binding and the factory's Resolve
// must use the same id.
constexpr const char* LayerMaskId = "LightLayerMask";
using NightTexture = std::shared_ptr<const Render::Texture>;
using VisionComponents = std::vector<Engine::Handle<VisionComponent>>;
}  // namespace

const Engine::FieldTable<LightSystemInstaller::Settings>& LightSystemInstaller::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{
      {{"FillTexture", &Settings::FillTexture}}, [](Settings& settings, const Engine::FieldReader& fields) {
        // An absent field keeps the default mask of 0.
        if (!fields.Has("LayerName")) return;
        const auto& raw = fields.Raw("LayerName");
        if (!raw.is_array()) {
          // Any value that is not an array is read as a finished mask, so 5 here means layers 0
          // and 2, not layer 5.
          settings.LayerName = fields.Int("LayerName", 0);
          return;
        }
        for (const auto& layer : raw) {
          if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
            fields.Fail("LayerName", "layers are numbers 0 to 31");
          // Each layer sets one bit: the list [0, 5] gives 1 | 32 = 33. A repeated number changes
          // nothing, and an empty list leaves the mask at 0.
          settings.LayerName |= 1 << layer.get<int>();
        }
      }};
  return table;
}

LightSystemInstaller::Settings LightSystemInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

LightSystemInstaller::LightSystemInstaller(Settings settings, Context::InstallContext& context,
                                           const Render::IImageDecoder& decoder)
    : _settings(std::move(settings)), _context(context) {
  if (_settings.FillTexture.empty()) return;
  Render::SpriteLibrary sprites(context.Engine.PackagedData(), decoder, context.Engine.Log());
  // The sprite library and the decoder are used only during construction; the shared pointer keeps
  // the texture until InstallBindings hands it on. It stays null when no path was authored.
  _fillTexture = sprites.LoadTexture(_settings.FillTexture);
}

void LightSystemInstaller::InstallBindings(DI::Container& container) {
  container.Resolve<DI::SignalBus>().DeclareSignal<LightSystemUpdated>();
  container.Bind<int>().WithId(LayerMaskId).FromValue(_settings.LayerName).WhenInjectedInto<LightSystem>();
  container.Bind<NightTexture>().FromValue(_fillTexture).WhenInjectedInto<LightSystem>();
  Engine::Engine& engine = _context.Engine;
  container.Bind<LightSystem>()
      .FromMethod([&engine](DI::Resolver& r) {
        // The renderer is the program's, bound where there is a screen; without it the overlay is cut on the CPU.
        return std::make_unique<LightSystem>(engine, r.Resolve<Managers::CameraManager::MainCamera>(),
                                             r.Resolve<DI::SignalBus>(), r.Resolve<int>(LayerMaskId),
                                             r.Resolve<NightTexture>(), r.TryResolve<Render::Renderer>());
      })
      .AsSingle();
  container.Bind<VisionComponents>()
      .FromMethod([&engine](DI::Resolver&) {
        VisionComponents lights;
        // Handles are kept instead of plain pointers because a light's object can go away before
        // the list does. The list is built once, so lights created afterwards are not in it.
        for (auto* light : engine.GetWorld().FindAll<VisionComponent>()) lights.emplace_back(light);
        return lights;
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Systems::LightSystem
