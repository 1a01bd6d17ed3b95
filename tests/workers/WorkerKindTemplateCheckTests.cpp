/*
 * Checks the content builder's template rules for the different kinds of worker, where the
 * installer named in the template decides which facade, view and pose children it must have. The
 * shipped templates are read from the content folder and must pass. Small templates built in
 * memory then break one requirement each and must be refused with an exact message.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/content_builder/ContentFiles.h"
#include "app/content_builder/WorkerTemplateCheck.h"

namespace {

const std::filesystem::path Content = std::filesystem::path(GAME_SOURCE_DIR) / "content";

TEST(WorkerTemplateCheck, AcceptsTheShippedTemplatesOfEveryKind) {
  for (const char* file : {"prefabs/workers/Villager.json", "prefabs/workers/AdditionalWorker.json",
                           "prefabs/workers/Cloud.json", "prefabs/workers/Dinosaur.json"}) {
    SCOPED_TRACE(file);
    EXPECT_NO_THROW(ContentBuilder::CheckWorkerTemplate(ContentBuilder::ReadJson(Content / file), file));
  }
}

TEST(WorkerTemplateCheck, AKindsTemplateNeedsItsOwnFacadeViewAndPoses) {
  // Builds a small template with one child under the view for each pose. The triple braces matter:
  // they make the installers and the components arrays that hold one object, where one pair fewer
  // would give a plain object.
  const auto kind = [](const char* installer, const char* facade, const char* view, nlohmann::json poses) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& pose : poses) children.push_back({{"name", pose}});
    return nlohmann::json{
        {"root",
         {{"name", "Kind"},
          {"context", {{"installers", {{{"type", installer}}}}}},
          {"components", {{{"type", facade}}}},
          {"children", {{{"name", "View"}, {"components", {{{"type", view}}}}, {"children", children}}}}}}};
  };
  const nlohmann::json all = {"up_right", "down_right", "down"};
  // The cloud is drawn facing down only.
  EXPECT_NO_THROW(ContentBuilder::CheckWorkerTemplate(kind("CloudInstaller", "WorkerFacade", "CloudView", {"down"}), "k"));
  struct Case {
    nlohmann::json Prefab;
    std::string Error;
  };
  // The installer sets the expectation, not the parts found: WorkerView fails under the cloud's
  // installer, yet it is the very view the villager's installer asks for.
  for (const Case& c : {
           Case{kind("CloudInstaller", "WorkerFacade", "CloudView", {"up_right"}),
                "k: Kind/View field \"children\": the view has no child \"down\""},
           Case{kind("CloudInstaller", "WorkerFacade", "WorkerView", {"down"}), "k: Kind: no CloudView on the root or below it"},
           Case{kind("AdditionalWorkerInstaller", "WorkerFacade", "AdditionalWorkerView", all),
                "k: Kind field \"components\": no AdditionalWorkerFacade on the root"},
           Case{kind("DinosaurHungryInstaller", "WorkerFacade", "DinosaurHungryView", {"up_right", "down"}),
                "k: Kind/View field \"children\": the view has no child \"down_right\""},
           Case{kind("VillagerInstaller", "WorkerFacade", "DinosaurHungryView", all),
                "k: Kind: no WorkerView on the root or below it"},
       }) {
    SCOPED_TRACE(c.Error);
    try {
      ContentBuilder::CheckWorkerTemplate(c.Prefab, "k");
      // Reached only when the check threw nothing, so a wrongly accepted template fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.Error);
    }
  }
}

}  // namespace
