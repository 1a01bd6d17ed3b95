/*
 * Starts an asynchronous load of the configured scene once the component starts, and maps the
 * load's progress onto a fill image frame by frame. The image is emptied at creation, before the
 * routine first writes to it.
 */
#include "frame/Boot/AutoLoadScene.h"

#include "platform/core/FieldTable.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace Game::Boot {

const Engine::FieldTable<AutoLoadScene>& AutoLoadScene::Fields() {
  static const Engine::FieldTable<AutoLoadScene> table{
      {"SceneName", &AutoLoadScene::SceneName},
      {"Filler", &AutoLoadScene::Filler},
      {"_startProgress", &AutoLoadScene::_startProgress},
  };
  return table;
}

void AutoLoadScene::OnCreated() {
  if (auto* filler = Filler.Get()) filler->SetFillAmount(0);
}

void AutoLoadScene::OnStart() { GetWorld().Routines().Start(Load(), this); }

Engine::Routine AutoLoadScene::Load() {
  Engine::AsyncOp operation = _scenes.LoadSceneAsync(SceneName, Engine::LoadSceneMode::Single);
  // With no image there is nothing to update, so the routine just waits for the load.
  if (!Filler) {
    co_await operation;
    co_return;
  }
  // The routine stops with its host, which the load itself removes with the boot scene.
  while (!operation->IsDone()) {
    if (auto* filler = Filler.Get()) {
      float span = 1 - _startProgress;
      // Rescales progress so that the bar starts empty at _startProgress: with 0.2, a progress of
      // 0.6 gives 0.4 / 0.8 = 0.5. A start of 1 or more leaves no span to divide by, and the bar
      // is shown full.
      filler->SetFillAmount(span > 0 ? (operation->Progress() - _startProgress) / span : 1);
    }
    co_await Engine::NextFrame{};
  }
}

}  // namespace Game::Boot
