// What the living decorations cost a frame: 100 swaying plants and 20 pterodactyls crossing the sky
// against 120 plain map entities, each world a whole engine frame with the depth sorter; the
// decorations should stay within twice the plain entities, read from the two figures of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "objects/Environment/Plant.h"
#include "objects/Environment/Pterodactyl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/AlignManager/MapEntity.h"
#include "bench/objects/BenchStandIns.h"
#include "bench/objects/WayPointGrid.h"

namespace {

using Game::Entities::MapEntity;
using Game::Entities::Environment::Plant;
using Game::Entities::Environment::Pterodactyl;

// Together with the pterodactyls this also sets the size of every scene: 120 entities whatever the
// mix, so the benchmarks differ in kind of entity and not in number.
constexpr int PlantCount = 100;
constexpr int PterodactylCount = 20;

// One engine world with everything its entities need. The entities are given the addresses of
// members such as Pause, Play and Random, so a scene has to stay where it was built.
struct DecorScene {
  // `plants` plants, then `pterodactyls` pterodactyls, then plain entities up to 120 in all.
  DecorScene(int plants, int pterodactyls) : Core(Bench::FixedFrameConfig()), Pause(Bus), Align(Core) {
    Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>();
    // Binds the scene's own sorter, the same one that Frame ticks, so the entities resolve that
    // instance.
    Container.Bind<Game::Managers::AlignManager::AlignManager>().FromInstance(Align);
    Skeletons.Add(std::make_shared<Skeleton::SkeletonData>(Skeleton::ParseSkeletonData(
        nlohmann::json::parse(R"({"atlas": "Bench", "animations": [
          {"name": "fly", "duration": 0.6, "loop": true, "frames": ["a", "b"]}]})"),
        "Pterodactyl", "bench")));
    auto texture = std::make_shared<Render::Texture>(64, 64);
    auto sprite = std::make_shared<Render::Sprite>(texture, Engine::Rect{0, 0, 32, 48}, Engine::Vec2{0.5f, 0});
    auto material = std::make_shared<Render::Material>(Render::Shader::Find("Sprites/Plant"));
    Engine::World& world = Core.GetWorld();
    for (int i = 0; i < PlantCount + PterodactylCount; ++i) {
      Engine::GameObject& object = world.Create("Entity");
      // Lays the entities out in 20 columns and 6 rows, x from -10 to 9 and y from -3 to 2. Entity
      // 47, for instance, stands at x -3, y -1.
      object.SetPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 3, 0});
      // Every entity gets the same renderer, sprite and material, plain ones too, so drawing
      // set-up does not set the kinds apart.
      auto& renderer = object.Add<Render::SpriteRenderer>();
      renderer.SetSprite(sprite);
      renderer.Materials().SetShared(material);
      MapEntity* entity = nullptr;
      // The plain case is tested first, so the counts may be zero. With 0 plants and 20
      // pterodactyls, entities 0 to 19 fail both tests and become pterodactyls, and 20 to 119 are
      // plain.
      if (i >= plants + pterodactyls) {
        entity = &object.Add<MapEntity>();
      } else if (i < plants) {
        auto& plant = object.Add<Plant>();
        plant.Construct(&Pause, &Play, &renderer, &Random);
        entity = &plant;
      } else {
        auto& view = object.Add<Skeleton::SkeletalView>(Skeletons, Core.Time(), Core.Log());
        // This name and the animation below must match the skeleton data added above.
        view.SetSkeletonName("Pterodactyl");
        view.SetStartAnimation("fly");
        auto& pterodactyl = object.Add<Pterodactyl>();
        pterodactyl.Speed = 3;
        pterodactyl.Setting = {0, 0.2f, {-12, 2, 0}, {-12, 5, 0}, {12, 2, 0}, {12, 5, 0}};
        pterodactyl.Construct(&Pause, &Play, &renderer, &view, &Random);
        entity = &pterodactyl;
      }
      DI::Resolver resolver(Container);
      // The qualified name calls MapEntity's own Construct for all three kinds, without virtual
      // dispatch; plants and pterodactyls have already had their own Construct with the scene's
      // services.
      entity->MapEntity::Construct(resolver);
      entity->Initialize();
    }
    // The first frame runs here, so its one-off work falls outside the measured loop.
    Core.StepFrame();
  }
  // The sorter is ticked by hand after the engine's step, so it sees the positions that this frame
  // produced.
  void Frame() {
    Core.StepFrame();
    Align.LateTick();
  }

  // Members are built in this order: Pause takes Bus and Align takes Core, so both must stay below
  // what they use.
  Engine::Engine Core;
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Pause;
  Bench::Playing Play;
  Game::Managers::AlignManager::AlignManager Align;
  DI::Container Container;
  Skeleton::SkeletonLibrary Skeletons;
  // The fixed seed gives every scene and every run the same random sequence.
  Engine::SeededRandom Random{11};
};

void PlantsAndPterodactylsFrame(benchmark::State& state) {
  DecorScene scene(PlantCount, PterodactylCount);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(PlantsAndPterodactylsFrame);

void PlainMapEntitiesFrame(benchmark::State& state) {
  // With both counts at zero all 120 entities are plain, which is the baseline for the other
  // three.
  DecorScene scene(0, 0);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(PlainMapEntitiesFrame);

// Where the cost lies: the plants alone, and the pterodactyls alone, beside plain entities.
void PlantsOnlyFrame(benchmark::State& state) {
  // The remaining 20 entities are plain, so the difference from the baseline comes from the 100
  // plants.
  DecorScene scene(PlantCount, 0);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(PlantsOnlyFrame);

void PterodactylsOnlyFrame(benchmark::State& state) {
  // Here 100 entities are plain, so the difference from the baseline is spread over only 20
  // pterodactyls.
  DecorScene scene(0, PterodactylCount);
  for (auto _ : state) scene.Frame();
}
BENCHMARK(PterodactylsOnlyFrame);

}  // namespace
