/*
 * Checks that a component removes its own object when its flags include the platform, along both
 * routes the decision can take. One test loads a scene that has a context scope and lets the frame
 * loop do the work; it relies on the first test's rule that this build's LinuxPlayer name maps to
 * Windows. The other creates objects without a scope, passes the platform name in and switches
 * each object on.
 */
#include "frame/Helpers/ObjectDestroyerOnPlatform.h"
#include "frame/Input/PickRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/FramePlatform.h"
#include "frame/Helpers/HelpersRegistration.h"
#include "frame/Helpers/RunningPlatform.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/render/IImageDecoder.h"
#include "platform/tween/TweenSystem.h"

namespace {

using Game::Helpers::ObjectDestroyerOnPlatform;
using Game::Helpers::PlatformFlags;

struct NoImages final : Render::IImageDecoder {
  // Registering the helpers takes a decoder, but the scene here holds no pictures, so one that
  // fails on every input is enough.
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t>, std::string& error) const override {
    error = "no pictures here";
    return std::nullopt;
  }
};

TEST(ObjectDestroyerOnPlatform, RunningPlatformOfThisBuildCountsAsWindows) {
  EXPECT_EQ(std::string(Game::Helpers::RunningPlatformName()), "LinuxPlayer");
  EXPECT_EQ(Game::Helpers::ParsePlatform(Game::Helpers::RunningPlatformName()), PlatformFlags::Windows);
}

// Authored in a scene with a scope: the object goes at bind time when its flags hold the platform.
TEST(ObjectDestroyerOnPlatform, AuthoredFlagsDestroyTheirObjectOnTheRunningPlatform) {
  Engine::EngineConfig config;
  config.Clock = std::make_unique<Engine::FakeClock>(0.1);
  auto data = std::make_unique<Engine::MemoryPackagedData>();
  // The names say where an object survives, not what its flags hold. 6 is IOS | Android, which
  // misses Windows, so DesktopOnly stays; 17 includes the Windows bit, so MobileOnly goes;
  // Everywhere leaves the field out and stays.
  data->AddText("scenes/s.json", R"({"format": 1, "context": {"scope": "scene", "installers": []}, "objects": [
    {"name": "DesktopOnly", "components": [{"type": "ObjectDestroyerOnPlatform", "fields": {"DestroyOnPlatforms": 6}}]},
    {"name": "MobileOnly", "components": [{"type": "ObjectDestroyerOnPlatform", "fields": {"DestroyOnPlatforms": 17}}]},
    {"name": "Everywhere", "components": [{"type": "ObjectDestroyerOnPlatform"}]}]})");
  config.PackagedData = std::move(data);
  Engine::Engine engine(std::move(config));
  Tween::TweenSystem tweens(engine.Log());
  NoImages decoder;
  Game::Managers::InputManager::PickRules picks;
  // Registered before the load, because the scene refers to the component by its type name.
  Game::RegisterHelpers(Game::FramePlatform{engine, tweens, decoder, picks}, engine.Registry());
  Context::InstallerRegistry installers;
  Context::ContextSystem contexts(engine, installers);
  engine.Scenes().LoadSceneAsync("s", Engine::LoadSceneMode::Single);
  for (int i = 0; i < 5 && !engine.Scenes().IsLoaded("s"); ++i) engine.StepFrame();
  // One more frame after the load, so the lookups below see the world with the bind-time removals
  // carried out.
  engine.StepFrame();
  auto& world = engine.GetWorld();
  EXPECT_NE(world.FindByName("DesktopOnly"), nullptr);
  EXPECT_EQ(world.FindByName("MobileOnly"), nullptr);
  EXPECT_NE(world.FindByName("Everywhere"), nullptr);
}

TEST(ObjectDestroyerOnPlatform, ObjectsWithoutAScopeAreCheckedWhenCreated) {
  struct Case { const char* platform; PlatformFlags flags; bool destroyed; };
  for (auto c : {Case{"OSXPlayer", PlatformFlags::OSX, true}, Case{"OSXEditor", PlatformFlags::Windows, false},
                 Case{"Android", PlatformFlags::IOS | PlatformFlags::Android, true},
                 Case{"WindowsEditor", PlatformFlags::None, false}}) {
    // A new engine for each case, so no Probe from an earlier one is left over.
    Engine::Engine engine;
    auto& object = engine.GetWorld().Create("Probe");
    object.SetActive(false);  // so the flags are set before the component's creation hook, as in a scene
    auto& destroyer = object.Add<ObjectDestroyerOnPlatform>(c.platform);
    destroyer.DestroyOnPlatforms = c.flags;
    object.SetActive(true);
    // No frame is stepped: the request is already made inside SetActive(true). Android shares a
    // bit with IOS | Android and goes, while None shares a bit with nothing.
    EXPECT_EQ(object.IsDestroyRequested(), c.destroyed) << c.platform;
  }
}

}  // namespace
