/*
 * Registers the screen settings together with the loader they use for the cursor picture. A screen
 * device is supplied only if the container has none, so a device meant to replace the fallback
 * must be bound before this installer runs.
 */
#include "frame/Cameras/ScreenSettingsInsteller.h"

#include <string>

#include "frame/Cameras/IScreenDevice.h"
#include "frame/Cameras/ScreenSettings.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/di/Container.h"
#include "platform/di/Make.h"
#include "platform/render/SpriteLibrary.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UserSettings {

void ScreenSettingsInsteller::InstallBindings(DI::Container& container) {
  if (!container.HasBinding<IScreenDevice>())
    container.Bind<IScreenDevice>().FromMethod(DI::Make<NullScreenDevice>()).AsSingle();
  // Capturing these references by reference ties the lambdas to the engine and the decoder
  // themselves, not to this installer or to the local names. Both objects must outlive the
  // settings and any pending cursor load.
  Engine::Engine& engine = _context.Engine;
  const Render::IImageDecoder& decoder = _decoder;
  container.Bind<ScreenSettings>()
      .FromMethod([&engine, &decoder](DI::Resolver& r) {
        // "Cursor/MouseCursor" is tried as "Cursor/MouseCursor.png" first; if that does not exist,
        // the path is used as given.
        ScreenSettings::TextureLoader load = [&engine, &decoder](std::string_view path) {
          Render::SpriteLibrary sprites(engine.PackagedData(), decoder, engine.Log());
          // Packaged resources are named without their extension.
          if (engine.PackagedData().Exists(std::string(path) + ".png"))
            return sprites.LoadTexture(std::string(path) + ".png");
          return sprites.LoadTexture(path);
        };
        return std::make_unique<ScreenSettings>(r.Resolve<Managers::SaveManager::ISaveManager>(),
                                                r.Resolve<IScreenDevice>(), engine.Async(), std::move(load),
                                                engine.Log());
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::UserSettings
