/*
 * Loads JSON scenes through the real input installers in a headless engine, then checks what the
 * containers bind and which signals a tap, a click or a plugged pad puts on the bus. The fixture
 * constructor builds the engine, registers component types and installer factories, and only then
 * writes prefabs and scenes as text into in-memory data. Load turns a scene name into a context,
 * and App gives the container the tests resolve from. Input is queued on the back end or the
 * simulated pointer and takes effect when a frame is stepped. The second fixture reruns the
 * pointer check with the auto-play flag set.
 */
#include <gtest/gtest.h>
#include <string>

#include "flow/GameManager/GameManager.h"
#include "frame/Async/AsyncProcessorInstaller.h"
#include "frame/Cameras/CameraManager.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/MainCamera.h"
#include "frame/Cameras/ScreenSettings.h"
#include "frame/FramePlatform.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/Gamepad/ControllSettings.h"
#include "frame/Gamepad/GamepadInputManager.h"
#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/InputManagerSettings.h"
#include "frame/Input/InputRegistration.h"
#include "frame/Input/PickRules.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/TestInputManager.h"
#include "frame/Input/TouchInputManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "objects/ObjectsRegistration.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SignalBus.h"
#include "platform/gamepad/VirtualGamepadSource.h"
#include "platform/physics2d/RegisterComponents.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RegisterComponents.h"
#include "services/SaveManager/MemorySaveManager.h"
#include "tests/frame/InputTestWorld.h"
#include "windows/WindowManager/WindowManager.h"
#include "workers/WorkersRegistration.h"

namespace {

using namespace Game::Managers;

// Refuses each image with an error text, which is enough to supply the decoder that the sprite
// library and the input platform ask for.
class NoImages final : public Render::IImageDecoder {
 public:
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t>, std::string& error) const override {
    error = "no pictures in this test";
    return std::nullopt;
  }
};

// What the state machine's installer would give the input layer: the state signals, saves, pause
// and the window manager (with a state machine that never starts).
class StandInFrameInstaller final : public DI::Installer {
 public:
  explicit StandInFrameInstaller(Context::InstallContext& context) : _context(context) {}
  // Resolves the bus straight away, so SignalBusInstaller must come earlier in a scene's installer
  // list. Both application scenes here list it first.
  void InstallBindings(DI::Container& c) override {
    auto& bus = c.Resolve<DI::SignalBus>();
    bus.DeclareSignal<GameManager::Signals::GameStateChangedSignal>();
    bus.DeclareSignal<GameManager::Signals::GamePauseChangedSignal>();
    bus.DeclareSignal<SceneManager::Signals::SceneUnloadSignal>();
    c.BindInterfacesAndSelfTo<SaveManager::MemorySaveManager, SaveManager::ISaveManager>().AsSingle();
    c.Bind<GameManager::GamePauseManager>()
        .FromMethod([](DI::Resolver& r) { return std::make_unique<GameManager::GamePauseManager>(r.Resolve<DI::SignalBus>()); })
        .AsSingle();
    auto& holder = _context.Engine.GetWorld().Create("GameManager");
    // Deactivated before the component is added, so the state machine is never attached to an
    // active object.
    holder.SetActive(false);
    // The world's object owns this component. The window manager's factory below captures the bare
    // pointer, so the holder must still exist when that factory runs.
    auto* gameManager = &holder.Add<GameManager::GameManager>(_context.Engine);
    c.BindInterfacesAndSelfTo<Game::UI::Windows::WindowManager, Game::UI::Windows::IOpenedWindows>()
        .FromMethod([gameManager](DI::Resolver& r) {
          return std::make_unique<Game::UI::Windows::WindowManager>(
              r.Resolve<DI::SignalBus>(), *gameManager, r.Resolve<GameManager::GamePauseManager>());
        })
        .AsSingle();
  }

 private:
  Context::InstallContext& _context;
};

// The size of 5 differs from the sizes the composition test expects, 9 and 8.8, so that test fails
// if nothing rescales the cameras.
const char* CameraTemplate = R"({"root": {"name": "%s", "position": [0, 0, -10], "components": [
  {"type": "Camera", "fields": {"orthographicSize": 5}}, {"type": "CameraView"}]}})";

// Replaces the first two-character "%s" with the name: Template("WorldCamera") gives a root named
// WorldCamera. The name goes in unescaped, so it must be valid inside a JSON string. A template
// with no placeholder would make replace throw std::out_of_range.
std::string Template(const char* name) {
  std::string text = CameraTemplate;
  text.replace(text.find("%s"), 2, name);
  return text;
}

class InputRegistrationTest : public ::testing::Test {
 protected:
  // `autoPlay`: the game program plays its levels by itself.
  explicit InputRegistrationTest(bool autoPlay = false) {
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.125);
    // A 4:3 screen. The expected camera sizes depend on this ratio, and the tap test's screen
    // centre of (512, 384) is half of these numbers.
    config.Screen = {1024, 768};
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    // The address is taken before ownership moves into the config, so scenes can still be added
    // after the engine exists. Backend below is kept the same way for queuing touches.
    Data = data.get();
    config.PackagedData = std::move(data);
    auto backend = std::make_unique<Engine::HeadlessBackend>();
    Backend = backend.get();
    config.Backend = std::move(backend);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    tweens = std::make_unique<Tween::TweenSystem>(engine->Log());
    tweens->Install(*engine);
    sprites = std::make_unique<Render::SpriteLibrary>(engine->PackagedData(), decoder, engine->Log());
    Render::RegisterComponents(engine->Registry(), *sprites);
    UI::RegisterComponents(engine->Registry(), *sprites);
    Physics2D::RegisterComponents(engine->Registry());
    // The name is what the scene JSON uses as a component type, so the two must match.
    engine->Registry().Register<InputTest::TestBuilding>("TestBuilding");
    // Scenes name installers by these strings. The first argument is the JSON settings block,
    // which these three factories ignore.
    installers.Register("SignalBusInstaller", [](const nlohmann::json&, Context::InstallContext&) {
      return std::make_unique<DI::SignalBusInstaller>();
    });
    installers.Register("StandInFrameInstaller", [](const nlohmann::json&, Context::InstallContext& context) {
      return std::make_unique<StandInFrameInstaller>(context);
    });
    installers.Register("AsyncProcessorInstaller", [](const nlohmann::json&, Context::InstallContext& context) {
      return std::make_unique<AsyncManager::AsyncProcessorInstaller>(context);
    });
    // The same rule set goes to the input layer here and to the workers and objects below, which
    // declare the kinds of target that can be picked.
    Game::RegisterInput(Game::FramePlatform{*engine, *tweens, decoder, picks, autoPlay}, engine->Registry(), installers);
    Game::RegisterWorkers(engine->Registry(), installers, picks, *tweens);
    Game::RegisterObjects(picks);
    contexts = std::make_unique<Context::ContextSystem>(*engine, installers);

    Data->AddText("prefabs/WorldCamera.json", Template("WorldCamera"));
    Data->AddText("prefabs/InterfaceCamera.json", Template("InterfaceCamera"));
    // The settings are chosen to be checked later: the radius of 0.75 is read back from
    // InputManagerSettings. The installers run without an auto-play flag or a test scene name, so
    // this scene gets real touches.
    Data->AddText("scenes/app.json", R"({"format": 1, "context": {"scope": "application", "installers": [
      "SignalBusInstaller", "StandInFrameInstaller",
      {"type": "CameraManagerInstaller", "settings": {"MainCamera": {"prefab": "prefabs/WorldCamera.json"},
                                                      "InterfaceCamera": {"prefab": "prefabs/InterfaceCamera.json"}}},
      {"type": "InputManagerInstaller", "settings": {"RaycastRadius": 0.75}},
      "ControllSettingsInstraller",
      {"type": "GamepadInputManagerInstaller", "settings": {"chooseInactiveObjects": true}},
      "ScreenSettingsInsteller"]},
      "objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
    // Has scene scope only, so it relies on "app" for the application context. The torch at x = 3
    // with radius 1.5 covers x from 1.5 to 4.5 along the axis, leaving the house at the origin
    // dark.
    Data->AddText("scenes/night.json", R"({"format": 1, "context": {"scope": "scene", "installers": [
      {"type": "LightSystemInstaller", "settings": {"LayerName": [8, 9]}}]},
      "objects": [
        {"name": "house", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D"}, {"type": "TestBuilding"}]},
        {"name": "torch", "position": [3, 0, 0], "components": [
          {"type": "VisionComponent", "fields": {"Radius": 1.5, "ActiveOnStart": true}}]}]})");
  }
  // Members alone would go in reverse order, with the sprite library, installers and pick rules
  // destroyed before the engine. These resets take down the contexts, tweens and engine first,
  // while everything they were set up with is still alive.
  ~InputRegistrationTest() override {
    contexts.reset();
    tweens.reset();
    engine.reset();
  }
  // Additive mode keeps scenes loaded earlier, so "night" can join "app". One frame must be enough
  // to finish the load. A failed ASSERT leaves only this helper, and the calling test carries on.
  void Load(const char* scene) {
    auto op = engine->Scenes().LoadSceneAsync(scene, Engine::LoadSceneMode::Additive);
    engine->StepFrame();
    ASSERT_TRUE(op->IsDone());
    ASSERT_FALSE(op->HasError()) << op->Error();
  }
  // Needs a loaded scene of application scope, because the container pointer is dereferenced
  // directly.
  DI::Container& App() { return *contexts->ApplicationContainer(); }

  // Loads an application scene named `scene` with a house on its collider, and checks that the input
  // installer said `said` and bound the simulated pointer, whose click reaches the bus in the input
  // step as a tap would.
  void ExpectTheSimulatedPointerIn(const std::string& scene, const std::string& said) {
    // The scene name becomes part of the path, so "level" is stored as scenes/level.json, the same
    // form as the scenes the constructor adds.
    Data->AddText("scenes/" + scene + ".json", R"({"format": 1, "context": {"scope": "application", "installers": [
      "SignalBusInstaller", "StandInFrameInstaller", "AsyncProcessorInstaller",
      {"type": "CameraManagerInstaller", "settings": {"MainCamera": {"prefab": "prefabs/WorldCamera.json"},
                                                      "InterfaceCamera": {"prefab": "prefabs/InterfaceCamera.json"}}},
      "InputManagerInstaller"]},
      "objects": [
        {"name": "house", "position": [2, 1, 0], "components": [{"type": "BoxCollider2D"}, {"type": "TestBuilding"}]}]})");
    // Attached before the load, because the message is written while the installers run.
    auto log = std::make_shared<Engine::CapturingLogSink>();
    engine->Log().AddSink(log);
    Load(scene.c_str());
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, said));
    // Casting the resolved interface shows which implementation was bound; the pointer is null for
    // any other type. The check after it makes sure the touch manager was not bound alongside.
    auto* pointer = dynamic_cast<Game::Tests::Utils::TestInputManager*>(&App().Resolve<InputManager::IInputManager>());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(App().TryResolve<InputManager::TouchInputManager>(), nullptr);
    InputTest::SignalJournal journal(App().Resolve<DI::SignalBus>());
    // The click is given in world units and hits the house at (2, 1). The journal is already
    // subscribed, and the signals are expected once the next frame has run.
    pointer->Click({2, 1, 0});
    engine->StepFrame();
    // The comparison is exact and the journal also tracks the Pre signals, so a simulated click
    // must fire Over and no PreDown or PreUp, unlike the real tap tested below.
    EXPECT_EQ(journal.Take(), (InputTest::Entries{"Over:house", "Down:house", "Up:house"}));
  }

  // Declared before the sprite library that is built with it, so it is destroyed after the
  // library.
  NoImages decoder;
  // Data and Backend point into objects the engine's config took over, so neither may be used
  // after the engine is reset.
  Engine::MemoryPackagedData* Data = nullptr;
  Engine::HeadlessBackend* Backend = nullptr;
  std::unique_ptr<Engine::Engine> engine;
  std::unique_ptr<Tween::TweenSystem> tweens;
  std::unique_ptr<Render::SpriteLibrary> sprites;
  Context::InstallerRegistry installers;
  Game::Managers::InputManager::PickRules picks;
  std::unique_ptr<Context::ContextSystem> contexts;
};

}  // namespace

TEST_F(InputRegistrationTest, TheAuthoredCompositionBindsOneTouchManagerAndBothCameras) {
  Load("app");
  auto& input = App().Resolve<InputManager::IInputManager>();
  EXPECT_NE(dynamic_cast<InputManager::TouchInputManager*>(&input), nullptr);
  // Equal addresses prove that the interface and the concrete type resolve to one shared instance,
  // not two managers.
  EXPECT_EQ(&App().Resolve<InputManager::TouchInputManager>(), &input);
  EXPECT_FLOAT_EQ(App().Resolve<InputManager::InputManagerSettings>().RaycastRadius, 0.75f);
  auto& cameras = App().Resolve<CameraManager::CameraManager>();
  auto* world = cameras.GetMainCamera().GetView();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetGameObject().Name(), "WorldCamera(Clone)");
  // The camera made from the prefab belongs to the persistent scene rather than to "app", which
  // asked for it.
  EXPECT_EQ(world->GetGameObject().Scene(), Engine::World::PersistentScene);
  // 4:3: the scaler sized both at start.
  EXPECT_NEAR(world->OrthographicSize(), 9, 1e-4f);
  EXPECT_NEAR(cameras.GetInterfaceCamera().GetView()->GetEngineCamera()->OrthographicSize(), 8.8f, 1e-4f);
  EXPECT_TRUE(App().Resolve<Game::UserSettings::ScreenSettings>().Fullscreen());
  EXPECT_NE(App().TryResolve<GamepadInputManager::IGamepadActivity>(), nullptr);
}

TEST_F(InputRegistrationTest, ATapOnALevelObjectReachesTheBus) {
  Load("app");
  // Must follow "app", whose application context supplies the bus the journal listens to.
  Load("night");
  InputTest::SignalJournal journal(App().Resolve<DI::SignalBus>());
  auto touch = [this](Engine::TouchPhase phase) {
    Engine::Touch t;
    t.Phase = phase;
    // The camera looks at the world origin, so the screen centre maps to (0, 0) whatever size the
    // scaler gave the camera.
    t.Position = {512, 384};  // the middle of the screen: the house
    // Queued for the coming frame only, so each call of the lambda is one phase in one frame:
    // pressed in the first, released in the second.
    Backend->Next().Touches.push_back(t);
    engine->StepFrame();
  };
  touch(Engine::TouchPhase::Began);
  touch(Engine::TouchPhase::Ended);
  // The order matters as much as the content: Down is expected after PreUp, not directly after
  // PreDown.
  EXPECT_EQ(journal.Take(), (InputTest::Entries{"PreDown:house", "PreUp:house", "Down:house", "Up:house"}));
}

TEST_F(InputRegistrationTest, ANightSceneLightsItsCircles) {
  Load("app");
  Load("night");
  engine->StepFrame();
  // The light system is bound by the scene's own installer, so it is looked up in the container of
  // the scene that holds the house, not through App.
  auto* lights = contexts->SceneContainer(engine->GetWorld().FindByName("house")->Scene())
                     ->TryResolve<Game::Systems::LightSystem::LightSystem>();
  ASSERT_NE(lights, nullptr);
  EXPECT_TRUE(lights->IsInitialized());
  // Layers 8 and 9 from the settings become bits of one mask: 256 + 512 = 768.
  EXPECT_EQ(lights->LayerMask(), (1 << 8) | (1 << 9));
  // This point is 0.5 from the torch, inside its radius of 1.5. The origin is 3 away and stays
  // dark.
  EXPECT_TRUE(lights->IsPointLighted({3.5f, 0}));
  EXPECT_FALSE(lights->IsPointLighted({0, 0}));
  ASSERT_NE(lights->LightMask(), nullptr);
  EXPECT_EQ(lights->LightMask()->Width(), 256);
}

TEST_F(InputRegistrationTest, APluggedPadAttachesThroughTheComposedLayer) {
  Load("app");
  // Gamepad control is switched on in the user settings before a device appears.
  App().Resolve<Game::UserSettings::ControllSettings>().SetGamepad(true);
  auto* pads = dynamic_cast<Gamepad::VirtualGamepadSource*>(&App().Resolve<Gamepad::IGamepadSource>());
  ASSERT_NE(pads, nullptr);  // headless: a virtual source
  int attached = 0;
  auto sub = App().Resolve<DI::SignalBus>().Subscribe<InputManager::Signals::GamepadIsAtachedSignal>([&] { ++attached; });
  pads->AddDevice(Gamepad::DeviceStyle::Xbox);
  engine->StepFrame();
  // Exactly one signal is wanted for one device, so a repeated announcement fails as well as a
  // missing one.
  EXPECT_EQ(attached, 1);
  EXPECT_TRUE(App().Resolve<GamepadInputManager::GamepadInputManager>().IsAttached());
}

TEST_F(InputRegistrationTest, AnAutoPlayTestSceneBindsTheSimulatedPointerInsteadOfTouches) {
  // The auto-play flag is off in this fixture, so the scene name alone must make the installer
  // choose the simulated pointer.
  ExpectTheSimulatedPointerIn("InitTestLevel", "Input of the test scene InitTestLevel: the simulated pointer");
}

// The game program playing its levels by itself: the input installer binds the simulated pointer
// whatever the scene is called, not only in a test scene.
class AutoPlayInputRegistrationTest : public InputRegistrationTest {
 protected:
  // TEST_F creates its fixture with the default constructor, so a different flag needs a derived
  // class.
  AutoPlayInputRegistrationTest() : InputRegistrationTest(true) {}
};

TEST_F(AutoPlayInputRegistrationTest, AnyScopeBindsTheSimulatedPointerInsteadOfTouches) {
  // "level" is an ordinary name, which leaves the flag as the only reason for the simulated
  // pointer. The log text differs from the test scene's and shows which rule applied.
  ExpectTheSimulatedPointerIn("level", "Input of the auto-play: the simulated pointer");
}
