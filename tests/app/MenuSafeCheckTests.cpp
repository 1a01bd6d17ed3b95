// The content builder's check of the menu's safe area: the shipped menu passes; a menu whose
// installers bind a widget, or a part of one, that the scene lacks is refused with the file, the
// object and the installer; a scene without those installers passes whatever it holds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/content_builder/MenuSafeCheck.h"

namespace {

using nlohmann::json;

json ShippedMenu() {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/scenes/menu.json");
  return json::parse(in);
}

json* Child(json& object, const std::string& name) {
  for (json& child : object["children"])
    if (child.value("name", "") == name) return &child;
  return nullptr;
}

// Takes the object at `path` below the canvas out of the scene.
void Remove(json& scene, const std::string& path) {
  json* object = &scene["objects"][0];
  std::string rest = path;
  for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
    object = Child(*object, rest.substr(0, slash));
  auto& children = (*object)["children"];
  for (auto it = children.begin(); it != children.end(); ++it)
    if (it->value("name", "") == rest) return void(children.erase(it));
  FAIL() << "no " << path;
}

std::string Refusal(const json& scene) {
  try {
    ContentBuilder::CheckMenuSafe(scene, "scenes/menu.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(MenuSafeCheckTests, TheShippedMenuPasses) { EXPECT_EQ(Refusal(ShippedMenu()), ""); }

TEST(MenuSafeCheckTests, AWidgetOrAPartItsInstallerBindsMissingIsRefusedNamingFileObjectAndInstaller) {
  const std::pair<const char*, const char*> cases[] = {
      {"Safe/CoinDisplay", "UICoinDisplayInstaller"},
      {"Safe/LifeCounter/Count", "UILifeCounterInstaller"},
      {"Safe/LifeTimer/Full", "UILifeTimerInstaller"},
      {"Safe/RestoreLifeButton", "UIRestoreLifeButtonInstaller"},
      {"Safe/StarChest/Fill", "UIStarChestInstaller"},
      {"Safe/LevelChest/PopupButton", "UILevelChestInstaller"},
  };
  for (const auto& [path, installer] : cases) {
    json scene = ShippedMenu();
    Remove(scene, path);
    const std::string refusal = Refusal(scene);
    EXPECT_NE(refusal.find("scenes/menu.json"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(std::string("\"MenuCanvas/") + path + "\""), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(installer), std::string::npos) << refusal;
  }
}

TEST(MenuSafeCheckTests, WithoutTheInstallersTheSafeAreaMayGo) {
  json scene = ShippedMenu();
  Remove(scene, "Safe");
  auto& installers = scene["context"]["installers"];
  for (auto it = installers.begin(); it != installers.end();)
    it = it->is_string() && it->get<std::string>().rfind("UI", 0) == 0 ? installers.erase(it) : it + 1;
  EXPECT_EQ(Refusal(scene), "");
}

}  // namespace
