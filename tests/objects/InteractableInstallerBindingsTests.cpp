// The objects' installers as the game runs them: shipped templates composed by their own scopes,
// what each scope binds, and templates that cannot be built.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/InteractableObjectsCheck.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/HighlighterHandler/HighlighterHandler.h"
#include "objects/LightHandler/LightHandler.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "objects/SkeletalAnimationPauseController/SkeletalAnimationPauseController.h"
#include "objects/SpellHandler/SpellHandler.h"
#include "objects/InputHandler/IInputHandler.h"
#include "objects/InputHandler/InputHandler.h"
#include "objects/Installers/RuneStonesInstaller.h"
#include "objects/Installers/ToothyPlantInstaller.h"
#include "objects/Interactable/InteractableInstaller.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "states/BaseState/BaseState.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::AviabilityHandler;
using Game::Entities::Interactable::SkeletalAnimationPauseController;
namespace Handlers = Game::Entities::Interactable::Handlers;
using Game::Entities::Interactable::InputHandler;
using Game::Entities::Interactable::MaterialAnimator;
using Game::Entities::Interactable::Installers::InteractableInstaller;
using Game::Entities::Interactable::Installers::RuneStonesInstaller;
using Game::Entities::Interactable::Installers::ToothyPlantInstaller;
using Game::Entities::Interactable::States::BaseState;

// The shipped bush, made in the level through its own scope.
Engine::GameObject& MakeBush(ObjectWorld& w, const std::string& wayPoint) {
  auto& engine = *w.world.Game->engine;
  auto prefab = engine.GetAssets().LoadPrefab("prefabs/objects/Bush.json");
  // Throws instead of asserting because gtest's fatal assertions work only in functions returning
  // void, and this one returns a reference.
  if (!prefab) throw std::logic_error("no bush template");
  const auto at = w.Point(wayPoint).GetGameObject().Position() + Engine::Vec3{0.1f, 0.1f, 0};
  // Placed under Level, so the bush's scope is made below the level's and its handlers can reach
  // the level's services.
  return engine.Builder().Instantiate(*prefab, engine.GetWorld().FindByName("Level"), at);
}

// Two copies of one template are the case where sharing would show: a handler or signal bus bound
// too high up would serve both bushes, and a tap on one would be felt by the other.
TEST(InteractableInstaller, TwoBushesOfOneTemplateEachHaveTheirOwnHandlersSignalsAndTaps) {
  ObjectWorld w(ObjectWorld::Stage::Gameplay);
  w.Home();
  w.Worker("Worker", "House");
  auto& a = MakeBush(w, "Bush_1");
  auto& b = MakeBush(w, "Bush_2");
  w.Frame();
  auto& scopeA = *w.world.Game->contexts->ContainerFor(a);
  auto& scopeB = *w.world.Game->contexts->ContainerFor(b);
  ASSERT_NE(&scopeA, &scopeB);

  // The tap handler is a new component on the object, bound in its scope.
  auto* input = a.Get<InputHandler>();
  ASSERT_NE(input, nullptr);
  // The scope must hand out the very component that sits on the object, not a second handler, and
  // must do so under the interface as well as the class.
  EXPECT_EQ(&scopeA.Resolve<InputHandler>(), input);
  EXPECT_EQ(&scopeA.Resolve<Game::Entities::Interactable::Interfaces::IInputHandler>(),
            static_cast<Game::Entities::Interactable::Interfaces::IInputHandler*>(input));
  // Every handler is the object's own.
  for (DI::Container* scope : {&scopeA, &scopeB}) {
    // Asks for a local binding because a plain Resolve could also be answered by a parent scope,
    // which would not show that the handler belongs to this bush.
    EXPECT_TRUE(scope->HasLocalBinding<StateController>());
    EXPECT_TRUE(scope->HasLocalBinding<Handlers::OutlineHandler>());
    EXPECT_TRUE(scope->HasLocalBinding<Handlers::SpellHandler>());
    EXPECT_TRUE(scope->HasLocalBinding<Handlers::LightHandler>());
    EXPECT_TRUE(scope->HasLocalBinding<Handlers::HighlighterHandler>());
    EXPECT_TRUE(scope->HasLocalBinding<SkeletalAnimationPauseController>());
  }
  EXPECT_NE(&scopeA.Resolve<Handlers::OutlineHandler>(), &scopeB.Resolve<Handlers::OutlineHandler>());
  auto& availabilityA = scopeA.Resolve<AviabilityHandler>();
  auto& availabilityB = scopeB.Resolve<AviabilityHandler>();
  EXPECT_NE(&availabilityA, &availabilityB);
  EXPECT_NE(&scopeA.Resolve<MaterialAnimator>(), &scopeB.Resolve<MaterialAnimator>());

  // An object's signal stays on its object; the level's reaches both.
  int heardByB = 0;
  // Listens on B's bus while A's fires. If the two scopes resolved the same bus, the count would
  // be 1.
  auto sub = scopeB.Resolve<DI::SignalBus>().Subscribe<ObjectSignals::StateChangedSignal>([&] { ++heardByB; });
  scopeA.Resolve<DI::SignalBus>().Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_EQ(heardByB, 0);
  // Sent on the level's bus this time, and both bushes have a path afterwards.
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_TRUE(availabilityA.IsPathAvailable());
  EXPECT_TRUE(availabilityB.IsPathAvailable());

  // A tap on one bush orders work on that bush alone.
  w.Take();
  w.Bus().Fire(Game::Managers::InputManager::Signals::InputDownSignal{Engine::Handle<Engine::GameObject>(&b)});
  const auto notes = w.Take();
  // Searches the notes instead of comparing the whole list, because Take returns more than the
  // task entries. The name comes from the object itself, since a copy is not named exactly like
  // its template.
  EXPECT_NE(std::find(notes.begin(), notes.end(), "created " + b.Name()), notes.end()) << ::testing::PrintToString(notes);
  // True means that no task exists for the controller, so A is still free while B is taken.
  EXPECT_TRUE(w.Tasks().CheckTaskNotDuplicated(*a.Get<StateController>()));
  EXPECT_FALSE(w.Tasks().CheckTaskNotDuplicated(*b.Get<StateController>()));
}

// An object's scope built by hand under the level's, as the context system builds it from a template.
struct ObjectScope {
  // The members are initialized in declaration order and each uses the one before it: Level, then
  // its child Container, then the Context that refers to it. Reordering the declarations would
  // make one read another before it is set. The scope owns the child container, so it has to
  // outlive the installer's use of it.
  explicit ObjectScope(ObjectWorld& w, Engine::GameObject& owner)
      : Level(*w.world.Game->contexts->ContainerFor(owner)), Container(Level.CreateChild()),
        Context{*w.world.Game->engine, *w.world.Game->contexts, *Container, {}, &owner} {}
  DI::Container& Level;
  std::unique_ptr<DI::Container> Container;
  Context::InstallContext Context;
};

// Covers three places a renderer can sit: on the root, on an inactive child and on a particle
// child. The result lists the root's before the stage's, and leaves out the one on "Sparks".
TEST(InteractableInstaller, ItsRenderersAreEveryRendererUnderTheObjectButParticles) {
  ObjectWorld w;
  auto& world = w.world.Game->engine->GetWorld();
  auto& root = world.Create("Fire", world.FindByName("Level"));
  auto& body = root.Add<Render::SpriteRenderer>();
  auto& stage = world.Create("Fire_0", &root);
  stage.SetActive(false);  // an inactive stage's look is still the object's
  stage.Add<BaseState>();
  auto& flame = stage.Add<Render::SpriteRenderer>();
  world.Create("Sparks", &root).Add<Particles::ParticleSystemRenderer>();
  root.Add<StateController>();
  ObjectScope scope(w, root);
  // Built directly rather than through the registry, since only ResolveRenderers is under test and
  // no bindings are installed.
  InteractableInstaller installer(scope.Context, *w.world.Game->tweens);
  EXPECT_EQ(installer.ResolveRenderers(), (std::vector<Render::RendererComponent*>{&body, &flame}));
}

// The plain installer follows the template's setting both ways. The other two are given true and
// must still answer false, so the setting alone does not decide.
TEST(InteractableInstaller, RuneStonesAndToothyPlantsNeverPauseTheirAnimationsWhateverTheTemplateSays) {
  ObjectWorld w;
  struct Case {
    const char* Installer;
    // Authored is the value written in the template, and Pauses is what the installer is expected
    // to make of it.
    bool Authored;
    bool Pauses;
  };
  const std::vector<Case> cases = {{"InteractableInstaller", true, true},
                                   {"InteractableInstaller", false, false},
                                   {"RuneStonesInstaller", true, false},
                                   {"ToothyPlantInstaller", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Installer) + (c.Authored ? " authored on" : " authored off"));
    auto& world = w.world.Game->engine->GetWorld();
    auto& root = world.Create("Stones", world.FindByName("Level"));
    world.Create("Stones_0", &root).Add<BaseState>();
    root.Add<StateController>();
    ObjectScope scope(w, root);
    const auto* factory = w.world.Game->installers.Find(c.Installer);
    ASSERT_NE(factory, nullptr);
    // Goes through the registered factory with settings as JSON, the way a template names its
    // installer, so the reading of the setting is tested too.
    auto installer = (*factory)(nlohmann::json{{"PauseAnimationsWhenGamePaused", c.Authored}}, scope.Context);
    installer->InstallBindings(*scope.Container);
    // The cast also shows that the rune stone and toothy plant installers are kinds of
    // InteractableInstaller.
    auto* interactable = dynamic_cast<InteractableInstaller*>(installer.get());
    ASSERT_NE(interactable, nullptr);
    EXPECT_EQ(interactable->IsPauseAnimationsWhenGamePaused(), c.Pauses);
    // When animations are not to pause, the pause controller is not bound at all, instead of being
    // bound and idle.
    EXPECT_EQ(scope.Container->HasLocalBinding<SkeletalAnimationPauseController>(), c.Pauses);
    // Every case uses the same object names, so the old object is removed before the next one is
    // made.
    world.Destroy(root);
    w.Frame();
  }
}

// The rock has a state but no controller. The installer is expected to report this and return
// normally, bind nothing, and have the object removed, so that one bad object does not stop the
// level.
TEST(InteractableInstaller, AnObjectLackingItsControllerIsNotBuiltAndTheLevelGoesOn) {
  ObjectWorld w;
  auto& world = w.world.Game->engine->GetWorld();
  for (const char* name : {"InteractableInstaller", "RuneStonesInstaller"}) {
    SCOPED_TRACE(name);
    auto& root = world.Create("Rock", world.FindByName("Level"));
    world.Create("Rock_0", &root).Add<BaseState>();
    ObjectScope scope(w, root);
    auto installer = (*w.world.Game->installers.Find(name))(nlohmann::json::object(), scope.Context);
    installer->InstallBindings(*scope.Container);
    // The log keeps its entries across both passes, but the message begins with the installer's
    // name, so the second pass cannot be satisfied by the first one's error.
    EXPECT_TRUE(w.world.Game->Log->Contains(
        Engine::LogLevel::Error, std::string(name) + ": the object Level/Rock has no StateController; it is not built"));
    EXPECT_FALSE(scope.Container->HasLocalBinding<AviabilityHandler>());
    // The object is looked for after a frame has run, not straight after the install. Its absence
    // also leaves the name free for the second pass.
    w.Frame();
    EXPECT_EQ(world.FindByName("Rock"), nullptr);
  }
}

// Here the failure comes earlier than in the test above: the template has its controller and its
// state, but no installer can be found under the name it gives.
TEST(InteractableInstaller, ATemplateNamingAnUnknownInstallerIsNotBuiltAndTheLevelGoesOn) {
  ObjectWorld w(ObjectWorld::Stage::Gameplay);
  auto& engine = *w.world.Game->engine;
  const auto prefab = Engine::ParsePrefabData(nlohmann::json::parse(R"({"root": {"name": "Totem",
      "context": {"installers": ["TotemInstaller"]}, "components": [{"type": "StateController"}],
      "children": [{"name": "Totem_0", "components": [{"type": "BaseState",
      "fields": {"BalanceSettings": "obstacles.bush"}}]}]}})"),
                                              "tests/objects/totem");
  auto* level = engine.GetWorld().FindByName("Level");
  // Must return normally although the object cannot be composed. The copy is called
  // "Totem(Clone)", which is the name to look for in the log and in the world.
  engine.Builder().Instantiate(prefab, level, w.Point("Bush_1").GetGameObject().Position());
  EXPECT_TRUE(w.world.Game->Log->Contains(
      Engine::LogLevel::Error,
      "ContextSystem: the object Level/Totem(Clone) names an unknown installer \"TotemInstaller\"; it is not built"));
  w.Frame(2);
  EXPECT_EQ(engine.GetWorld().FindByName("Totem(Clone)"), nullptr);
  // The level goes on: a bush made afterwards is composed as ever.
  auto& bush = MakeBush(w, "Bush_2");
  w.Frame();
  // A handler found in the new bush's scope shows that its installer ran, so the failed object did
  // not stop later ones from being composed.
  EXPECT_NE(w.world.Game->contexts->ContainerFor(bush)->TryResolve<AviabilityHandler>(), nullptr);
}

// Checks templates as data, before any game runs, by the same two demands in turn: exactly one
// fitting installer, and a controller on the root that this installer accepts.
TEST(InteractableInstaller, TheContentBuilderRefusesObjectTemplatesWithAForeignInstallerOrNoController) {
  // Makes a minimal template in which only the installers and the root's component vary, so an
  // error can be traced to one of the two.
  auto bush = [](nlohmann::json installers, const char* controller) {
    // The braces decide the JSON shape: a list of pairs that start with a string becomes an
    // object, and one more pair of braces around it makes an array with that object as its single
    // entry.
    nlohmann::json root = {{"name", "Bush"},
                           {"components", {{{"type", controller}}}},
                           {"children", {{{"name", "Full"}, {"components", {{{"type", "BaseState"}}}}}}}};
    // A null leaves out the whole "context" field, which is how the "no installer" case differs
    // from one with a wrong name. Otherwise an entry is either a plain name or, as in the rune
    // stones case, an object with "type" and "settings".
    if (!installers.is_null()) root["context"] = {{"installers", installers}};
    return nlohmann::json{{"root", root}};
  };
  struct Case {
    const char* Label;
    nlohmann::json Prefab;
    std::string Error;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"the bush", bush({"InteractableInstaller"}, "StateController"), ""},
      {"rune stones with settings", bush({{{"type", "RuneStonesInstaller"}, {"settings", nlohmann::json::object()}}},
                                         "StateController"), ""},
      {"a collectable", bush({"InteractableInstaller"}, "ResourceTap"), ""},
      {"a store", bush({"InteractableInstaller"}, "StorageStateController"), ""},
      {"a farm", bush({"InteractableInstaller"}, "ProducingBuildingStateController"), ""},
      {"a several-worker site wants its own installer", bush({"InteractableInstaller"}, "SeveralWorkerStateController"),
       "Bush.json: Bush field \"components\": the InteractableInstaller needs a StateController on the root"},
      {"no installer", bush(nullptr, "StateController"),
       "Bush.json: Bush field \"installers\": an object template names one installer"},
      {"a foreign installer", bush({"LightSystemInstaller"}, "StateController"),
       "Bush.json: Bush field \"installers\": \"LightSystemInstaller\" is not an installer of interactable objects"},
      {"no controller", bush({"ToothyPlantInstaller"}, "Fsm"),
       "Bush.json: Bush field \"components\": the ToothyPlantInstaller needs a StateController on the root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    // Both directions are covered. A template that is accepted although an error was expected
    // fails on the line after the check, and one refused although it should pass fails in the
    // catch, where its message is compared with an empty string.
    try {
      // The full path goes in, but the expected messages begin with the bare file name,
      // "Bush.json".
      ContentBuilder::CheckObjectTemplate(c.Prefab, "content/prefabs/objects/Bush.json");
      EXPECT_TRUE(c.Error.empty());
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.Error);
    }
  }
}

}  // namespace
}  // namespace ObjectsTest
