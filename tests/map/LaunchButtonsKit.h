#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/PackagedMenuKit.h"

namespace MapTest {

// The packaged game booted to its menu with its real saves, windows and content delivery (pack 1
// from the packaged data, pack 2 from the scripted content server), and map templates placed on the
// menu's canvas, injected from the menu scene's scope as a map scene injects them.
struct LaunchButtonsKit : WindowsTest::PackagedMenuKit {
  Game::Managers::SaveManager::ISaveStorage& Profile() {
    return *World->Resolve<Game::Managers::SaveManager::ISaveManager>().GetActiveStorage();
  }
  // A copy of the template "prefabs/map/<name>.json" on the menu's canvas.
  Engine::GameObject& Place(const std::string& name) {
    auto prefab = World->engine->GetAssets().LoadPrefab("prefabs/map/" + name + ".json");
    Engine::GameObject* canvas = World->engine->GetWorld().FindByName("MenuCanvas");
    return World->engine->Builder().Instantiate(*prefab, canvas);
  }
  // The component T on the child `path` of a placed template.
  template <typename T>
  static T& Part(Engine::GameObject& placed, const std::string& path) {
    Engine::GameObject* object = placed.Find(path);
    if (!object) throw std::runtime_error("no " + path);
    T* part = object->Get<T>();
    if (!part) throw std::runtime_error("nothing of the kind on " + path);
    return *part;
  }

  // A click on the button of the component's object.
  static void Click(Engine::Component& component) {
    auto* button = component.GetGameObject().Get<UI::Button>();
    if (!button) throw std::runtime_error("no button on " + component.GetGameObject().Name());
    button->Click();
  }
  // The first level after level 0 whose scene no pack on the device holds.
  int FirstLevelOffDevice() {
    auto& packs = World->Resolve<Game::Managers::PackManager::PackManager>();
    int level = 1;
    while (packs.ContainsScene("level_" + std::to_string(level))) ++level;
    return level;
  }

  // The names of the windows open now, in the order they were shown.
  std::vector<std::string> OpenWindows() {
    std::vector<std::string> names;
    for (auto* window : World->Windows().GetOpenedWindows())
      if (auto* component = dynamic_cast<Engine::Component*>(window)) names.push_back(component->GetGameObject().Name());
    return names;
  }
  using PackagedMenuKit::IsOpen;
  // Some open window's object name begins with `name`.
  bool IsOpen(const std::string& name) {
    const auto open = OpenWindows();
    return std::any_of(open.begin(), open.end(), [&](const std::string& n) { return n.find(name) == 0; });
  }
  void HideAllWindows() {
    const auto open = World->Windows().GetOpenedWindows();
    for (auto* window : open) World->Windows().Hide(*window);
  }
};

}  // namespace MapTest
