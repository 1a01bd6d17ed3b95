#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {
class SceneSystem;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace UI {
class Image;
}

namespace Game::Boot {

// The boot scene's one job: load the scene that builds the application scope, replacing every
// loaded scene, filling a progress image meanwhile.
class AutoLoadScene final : public Engine::Component {
 public:
  explicit AutoLoadScene(Engine::SceneSystem& scenes) : _scenes(scenes) {}

  std::string SceneName = "empty";
  // May be absent.
  Engine::Handle<::UI::Image> Filler;
  void SetStartProgress(float progress) { _startProgress = progress; }

  void OnCreated() override;
  void OnStart() override;

  // Authored: "SceneName", "Filler" (a reference to an Image), "_startProgress".
  static const Engine::FieldTable<AutoLoadScene>& Fields();

 private:
  Engine::Routine Load();

  Engine::SceneSystem& _scenes;
  float _startProgress = 0;
};

}  // namespace Game::Boot
