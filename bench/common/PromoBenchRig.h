#pragma once
// The promotion feed's manager as the benchmarks start it: a headless engine with the packaged
// configuration, the data folder, the SDL picture reader and a network, bound as the game binds
// them.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/net/HttpPolling.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/storage/Files.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "services/PromoServiceManager/Signals/PromoLoadedSignal.h"

namespace Bench {

struct PromoBenchRig {
  using PromoServiceManager = Game::Managers::PromoServiceManager::PromoServiceManager;

  // `http` must outlive the rig.
  PromoBenchRig(const std::filesystem::path& folder, Net::IHttp& http)
      : engine(Config()), files(folder, engine.Log()), polling(engine, http) {
    bus.DeclareSignal<Game::Managers::PromoServiceManager::Signals::PromoLoadedSignal>();
    container.Bind<DI::SignalBus>().FromInstance(bus);
    container.Bind<Net::IHttp>().FromInstance(http);
    container.Bind<Storage::Files>().FromInstance(files);
    container.Bind<Render::IImageDecoder>().FromInstance(decoder);
  }

  // A manager on its own object, constructed; it starts loading with the next frame.
  PromoServiceManager& Start(const std::string& feedAddress, Storage::IPlayerPrefs* prefs) {
    object = &engine.GetWorld().Create("PromoServiceManager");
    auto& manager = object->Add<PromoServiceManager>(feedAddress, engine, prefs);
    DI::Resolver resolver(container);
    manager.Construct(resolver);
    return manager;
  }
  // Destroys the manager's object.
  void Stop() {
    engine.GetWorld().Destroy(*object);
    engine.StepFrame();
  }

  static Engine::EngineConfig Config() {
    Engine::EngineConfig config;
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    data->AddText("cfg/main.ini", "portal=hearthvale\nlang=en\ngame_name=Hearthvale\n");
    config.PackagedData = std::move(data);
    return config;
  }

  Engine::Engine engine;
  Storage::Files files;
  Sdl::SdlImageDecoder decoder;
  Net::HttpPolling polling;
  DI::SignalBus bus;
  DI::Container container;
  Engine::GameObject* object = nullptr;
};

}  // namespace Bench
