/*
 * Builds workers from templates inside a running level and checks the dependency scope each one
 * gets, then checks that the content builder refuses templates the installer could not compose.
 * The installer tests go from a template shape through the world's Make to a facade, and from
 * there to its scope, where a binding is either shared or visible to one consumer only. The
 * template checks work on JSON and content files without a level and report a problem by throwing
 * a runtime error, whose text the tests compare in full. Both sides require the same pose children
 * under the view.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/SceneExpansion.h"
#include "app/content_builder/WorkerTemplateCheck.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneData.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/ai/AIController.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerController.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"
#include "workers/worker/WorkerView.h"

namespace WorkerLevelTest {
namespace {

using Game::Entities::Workers::IAIFacade;
using Game::Entities::Workers::IWorker;
using Game::Entities::Workers::WorkerModel;
using Game::Entities::Workers::WorkerMovementController;
using Game::Entities::Workers::WorkerView;

TEST(WorkerInstaller, ComposesTheWorkersOwnScopeAroundItsFacade) {
  WorkerLevelWorld w;
  auto* worker = w.Make({.Type = EWorkerType::Villager, .Settings = {{"Speed", 1.5}, {"GoHomeTimeout", 3}}});
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(worker->IsComposed());
  DI::Container& scope = w.ScopeOf(*worker);
  // The worker resolves its parts from a container of its own, not from the level's.
  EXPECT_NE(&scope, &w.world.Level());
  // The facade is the worker under each of its faces.
  EXPECT_EQ(&scope.Resolve<IWorker>(), worker);
  // Comparing addresses shows that each interface leads to the one facade and not to a second
  // instance.
  EXPECT_EQ(&scope.Resolve<IAIFacade>(), worker);
  EXPECT_EQ(&scope.Resolve<Game::Entities::Workers::IWorkerComponents>(), worker);
  EXPECT_EQ(&scope.Resolve<Game::UI::IHintProvider>(), worker);
  // Its parts are its own, each once.
  EXPECT_EQ(&worker->GetWorkerModel(), &scope.Resolve<WorkerModel>());
  EXPECT_EQ(worker->GetWorkerModel().GetWorkerType(), EWorkerType::Villager);
  EXPECT_EQ(&worker->GetWorkerMovementController(), &scope.Resolve<WorkerMovementController>());
  EXPECT_EQ(&worker->GetViewController(), &scope.Resolve<WorkerView>());
  // The worker is an instance of the template, so its object carries the template's name with
  // (Clone) added.
  EXPECT_EQ(scope.Resolve<Engine::GameObject>().Name(), "Worker(Clone)");
  EXPECT_EQ(&scope.Resolve<Physics2D::Collider2D>(), worker->GetCollider());
  EXPECT_NE(scope.TryResolve<Game::AI::AIController>(), nullptr);
  // Only the presence of the task factories is checked; no task is created here.
  for (bool factory : {scope.HasBinding<Game::AI::AIMoveToObjectTask::Factory>(),
                       scope.HasBinding<Game::AI::AIMoveToPositionTask::Factory>(),
                       scope.HasBinding<Game::AI::AIMoveToPositionWithBagTask::Factory>(),
                       scope.HasBinding<Game::AI::AITimeoutTask::Factory>(),
                       scope.HasBinding<Game::AI::AIFunctionTask::Factory>(),
                       scope.HasBinding<Game::AI::AITeleportToPositionTask::Factory>()})
    EXPECT_TRUE(factory);
  // The Speed of 1.5 written in the template settings comes back through the facade.
  EXPECT_FLOAT_EQ(worker->GetSpeed(), 1.5f);
  // Two workers, two scopes.
  auto* other = w.Make({.Name = "Other"});
  ASSERT_NE(other, nullptr);
  // With separate models, a state set on one worker cannot show up in the other.
  EXPECT_NE(&other->GetWorkerModel(), &worker->GetWorkerModel());
  EXPECT_NE(&w.ScopeOf(*other), &scope);
}

TEST(WorkerInstaller, SettingsReachOnlyTheirOneConsumer) {
  WorkerLevelWorld w;
  // The plain worker is the control: an effect that it lacks and the dusty one has must come from
  // the settings.
  auto* plain = w.Make({.Name = "Plain"});
  auto* dusty = w.Make({.Name = "Dusty",
                        .Settings = {{"RunEffect", {{"prefab", "prefabs/fx/WalkerDust.json"}}},
                                     {"TeleportationEffect", {{"prefab", "prefabs/fx/WalkerDust.json"}}},
                                     {"WorkerAudioSettings", {{"Moving", "Other/ButtonClick"}}}}});
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(dusty, nullptr);
  // Bindings are looked up in two ways below: on the scope itself, and through ResolverFor, as the
  // named class sees them. False on the first and true on the second means the binding is reserved
  // for that class.
  DI::Container& scope = w.ScopeOf(*dusty);
  struct Id {
    const char* Name;
    bool ForView;
  };
  // The effects are the view's alone; without them they are not bound at all.
  for (const Id id : {Id{"RunEffect", true}, Id{"TeleportEffect", true}}) {
    SCOPED_TRACE(id.Name);
    EXPECT_FALSE(scope.HasBinding<Engine::Prefab>(id.Name));
    // The setting is called TeleportationEffect but is bound under the id TeleportEffect, so the
    // two spellings are not interchangeable.
    EXPECT_TRUE(scope.ResolverFor<WorkerView>().HasBinding<Engine::Prefab>(id.Name));
    EXPECT_FALSE(w.ScopeOf(*plain).ResolverFor<WorkerView>().HasBinding<Engine::Prefab>(id.Name));
  }
  // Speed and arrival distance are the walking's; the sounds the facade's.
  for (const char* id : {"Speed", "Epsilon"}) {
    EXPECT_FALSE(scope.HasBinding<float>(id));
    // The view is asked too, since a value reserved for the walking must not reach another part of
    // the same worker.
    EXPECT_FALSE(scope.ResolverFor<WorkerView>().HasBinding<float>(id));
    // The settings above name neither Speed nor Epsilon, yet both have to be bound.
    EXPECT_TRUE(scope.ResolverFor<WorkerMovementController>().HasBinding<float>(id));
  }
  using AudioSettings = Game::Entities::Settings::WorkerAudioSettings;
  EXPECT_FALSE(scope.HasBinding<AudioSettings>());
  // Resolving as the facade succeeds where the scope itself has no binding, and the sound name
  // arrives as the settings give it.
  EXPECT_EQ(scope.ResolverFor<WorkerFacade>().Resolve<AudioSettings>().Moving, "Other/ButtonClick");
  // The renderer groups are the view's, taken from its three children.
  for (const char* id : {WorkerView::TopRightRenderersId, WorkerView::BottomRightRenderersId,
                         WorkerView::BottomRenderersId}) {
    EXPECT_FALSE(scope.HasBinding<WorkerView::RendererList>(id));
    // Each list holds exactly 1 renderer, so no group also collects those of the other two poses.
    EXPECT_EQ(scope.ResolverFor<WorkerView>().Resolve<WorkerView::RendererList>(id).size(), 1u);
  }
}

TEST(WorkerInstaller, AWorkerThatCannotBeComposedIsNotBuiltAndTheLevelGoesOn) {
  struct Case {
    const char* Name;
    TemplateShape Shape;
    std::string Error;
  };
  // Each shape lacks one thing: a pose child under the view, or an installer that binds a
  // controller. The messages name the instance, hence NoDown(Clone), and the part that is missing.
  const std::vector<Case> cases = {
      {"no down", {.Name = "NoDown", .Poses = {"up_right", "down_right"}},
       "WorkerInstaller: the worker template NoDown(Clone) has no child \"down\" under its view; it is not built"},
      {"no up_right", {.Name = "NoUp", .Poses = {"down_right", "down"}},
       "WorkerInstaller: the worker template NoUp(Clone) has no child \"up_right\" under its view; it is not built"},
      {"no controller", {.Name = "Headless", .Installer = "ControllerlessWorkerInstaller"},
       "WorkerInstaller: the worker template Headless(Clone) cannot be composed: nothing gives it a "
       "Game::Entities::Workers::IWorkerController; it is not built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh level for each case keeps the log and the worker count of one failure out of the
    // next.
    WorkerLevelWorld w;
    // Counted in the world and not in the registry, because a worker that was made but not
    // registered would not show up there.
    const std::size_t before = w.GameEngine().GetWorld().FindAll<WorkerFacade>(true).size();
    EXPECT_EQ(w.Make(c.Shape), nullptr);
    EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, c.Error));
    // The factory logs a second error after the installer's. It names the template by its path
    // without (Clone), for example tests/workers/NoDown, and the type Worker, which none of these
    // shapes sets itself.
    EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, "WorkerFactory: the worker template tests/workers/" + c.Shape.Name +
                                                      " of type Worker was not made into a worker"));
    w.Frame(2);
    // Two frames later the count must be back at its old value, so no half-made worker stays in
    // the world.
    EXPECT_EQ(w.GameEngine().GetWorld().FindAll<WorkerFacade>(true).size(), before);
    // The level goes on: a sound worker is still made.
    EXPECT_NE(w.Make({.Name = "Sound"}), nullptr);
  }
}

TEST(WorkerInstaller, TheLevelsRegistryMakesWorkersFromItsTemplatesOnly) {
  WorkerLevelWorld w;
  auto& registry = w.Registry();
  // Level 0 lists the worker template; there is none of a cloud.
  EXPECT_EQ(registry.CreateWorker(EWorkerType::Cloud), nullptr);
  // A type without a template gives null and a logged error, not an exception, so callers have to
  // check the result.
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, "WorkerFactory: the level has no worker template of type Cloud"));
  // A made worker is not known to the registry until it is registered.
  IWorker* made = registry.CreateWorker(EWorkerType::Worker);
  // Fatal, because the pointer is followed on the next lines.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetWorkerType(), EWorkerType::Worker);
  EXPECT_EQ(made->GetSceneObject().Name(), "Worker(Clone)");
  EXPECT_TRUE(registry.GetAllWorkers().empty());
  registry.RegisterWorker(*made);
  EXPECT_EQ(registry.GetAllWorkers(), (std::vector<IWorker*>{made}));
  // Its controller is the real one, and its go-home wait is the controller's alone.
  auto& scope = w.ScopeOf(*dynamic_cast<WorkerFacade*>(made));
  EXPECT_NE(dynamic_cast<Game::Entities::Workers::WorkerController*>(&scope.Resolve<Game::Entities::Workers::IWorkerController>()),
            nullptr);
  EXPECT_FALSE(scope.HasBinding<float>("GoHomeTimeout"));
  EXPECT_FLOAT_EQ(scope.ResolverFor<Game::Entities::Workers::WorkerController>().Resolve<float>("GoHomeTimeout"), 2);
  // The level's rules reach it as the registry of their extra workers.
  EXPECT_EQ(&w.world.InLevel<Game::Managers::WorkerManager::IWorkerRegistry>(), &registry);
}

TEST(WorkerTemplateCheck, RefusesATemplateTheInstallerCouldNotCompose) {
  // A small template the check accepts: the installer, the facade on the root, the view below it
  // and the three pose children. The broken copies are cut from it, so each differs from an
  // accepted template in one place.
  const nlohmann::json sound = nlohmann::json::parse(R"({"root": {"name": "Worker",
    "context": {"installers": [{"type": "WorkerInstaller", "settings": {}}]},
    "components": [{"type": "WorkerFacade"}],
    "children": [{"name": "View", "components": [{"type": "WorkerView"}],
      "children": [{"name": "up_right"}, {"name": "down_right"}, {"name": "down"}]}]}})");
  EXPECT_NO_THROW(ContentBuilder::CheckWorkerTemplate(sound, "prefabs/workers/Worker.json"));
  struct Case {
    const char* Pointer;  // what the broken copy lacks
    std::string Error;
  };
  for (const Case& c : {
           Case{"/root/context/installers",
                "prefabs/workers/Worker.json: Worker field \"context\": no WorkerInstaller among its installers"},
           Case{"/root/components",
                "prefabs/workers/Worker.json: Worker field \"components\": no WorkerFacade on the root"},
           Case{"/root/children", "prefabs/workers/Worker.json: Worker: no WorkerView on the root or below it"},
           Case{"/root/children/0/children/2",
                "prefabs/workers/Worker.json: Worker/View field \"children\": the view has no child \"down\""},
       }) {
    SCOPED_TRACE(c.Pointer);
    // Works on a copy, so the damage done for one case does not carry over into the next.
    nlohmann::json broken = sound;
    const nlohmann::json::json_pointer at(c.Pointer);
    // The first three pointers lead to arrays, which are emptied in place, so the key stays and
    // only its content goes. The last leads to an object, the pose at index 2, which is erased
    // from the array around it. That leaves up_right and down_right, and the message names only
    // "down".
    if (broken.at(at).is_array() && std::string(c.Pointer).find("children/0/children/2") == std::string::npos)
      broken.at(at) = nlohmann::json::array();
    else
      broken.at(at.parent_pointer()).erase(2);
    try {
      ContentBuilder::CheckWorkerTemplate(broken, "prefabs/workers/Worker.json");
      // Reached only when nothing was thrown; without it an accepted broken template would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.Error);
    }
  }
}

TEST(WorkerTemplateCheck, TheLevelsListNamesOnlyTemplatesThatAreThereAndSound) {
  // Reads the game's real content folder, so the Worker and Bush prefabs named below have to exist
  // there.
  ContentBuilder::ExpandedContent content(std::filesystem::path(GAME_SOURCE_DIR) / "content");
  // Wraps a template list in a minimal scene. The installers mix a bare name with an object that
  // has a type and settings, so the check must find its installer past an entry that is only a
  // string.
  const auto scene = [](const nlohmann::json& templates) {
    return nlohmann::json{{"context",
                           {{"installers",
                             {"TaskManagerInstaller",
                              {{"type", "WorkerManagerInstaller"}, {"settings", {{"WorkerTemplates", templates}}}}}}}}};
  };
  // The shipped levels and the demo name the shipped template.
  EXPECT_NO_THROW(ContentBuilder::CheckWorkerTemplateList(
      scene(nlohmann::json::array({{{"prefab", "prefabs/workers/Worker.json"}}})), "level_0.json", content));
  // Given as a bare name, the installer has no settings and so no template list, which is
  // accepted.
  EXPECT_NO_THROW(ContentBuilder::CheckWorkerTemplateList(nlohmann::json{{"context", {{"installers", {"WorkerManagerInstaller"}}}}},
                                                          "level_0.json", content));
  struct Case {
    nlohmann::json Templates;
    std::string Error;
  };
  // Messages count the entries from 1. The Bush prefab exists but is no worker, so its error comes
  // from the check of the single template and starts with the prefab's path instead of the
  // level's. A plain string is refused even when it names a sound template, because an entry must
  // be an object with a prefab key.
  for (const Case& c : {
           Case{nlohmann::json::array({{{"prefab", "prefabs/workers/Nobody.json"}}}),
                "level_0.json: WorkerManagerInstaller field \"WorkerTemplates\" entry 1: no template "
                "prefabs/workers/Nobody.json in the content"},
           Case{nlohmann::json::array({{{"prefab", "prefabs/objects/Bush.json"}}}),
                "prefabs/objects/Bush.json: Bush field \"context\": no WorkerInstaller among its installers"},
           Case{nlohmann::json::array({"prefabs/workers/Worker.json"}),
                "level_0.json: WorkerManagerInstaller field \"WorkerTemplates\" entry 1: expected {\"prefab\": \"<path>\"}"},
           Case{nlohmann::json::object(), "level_0.json: WorkerManagerInstaller field \"WorkerTemplates\": expected an array"},
       }) {
    SCOPED_TRACE(c.Error);
    try {
      ContentBuilder::CheckWorkerTemplateList(scene(c.Templates), "level_0.json", content);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.Error);
    }
  }
}

}  // namespace
}  // namespace WorkerLevelTest
