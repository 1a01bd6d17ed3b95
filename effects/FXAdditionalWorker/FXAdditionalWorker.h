#pragma once
#include <memory>
#include <string>

#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "kernel/Interfaces/EWorkerType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace UI {
class Image;
}
namespace Render {
class Sprite;
}
namespace Game::UI {
class IUIIconLocator;
}

namespace Game::FX {

struct FXAdditionalWorkerSpawn {
  Engine::Vec3 Position;
  Entities::Enums::EWorkerType WorkerType = Entities::Enums::EWorkerType::Player;
  // Handed over by the manager: the pool makes its icons without injection.
  UI::IUIIconLocator* IconLocator = nullptr;
};

// One pooled worker icon of the game canvas. Spawned, it stands white at full size where it is
// told and shows the worker's icon once the lookup answers.
class FXAdditionalWorker final : public Engine::Component, public Helpers::ICustomPrefabPoolable<FXAdditionalWorkerSpawn> {
 public:
  void Construct(UI::IUIIconLocator* uiIconLocator);

  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const FXAdditionalWorkerSpawn& spawn) override;
  void OnDespawn() override {}

  // Mirrors the icon left to right.
  void ReverseImage();
  // Shows the sprite of that name in place of the worker's; a worker sprite still on its way is dropped.
  void ShowNamedSprite(const std::string& name);
  // The first image of the icon's object or its children; none when it has none.
  ::UI::Image* GetImage() const;

 private:
  void AskSprite(const std::function<void(UI::IUIIconLocator&, std::function<void(std::shared_ptr<const Render::Sprite>)>)>& ask);

  UI::IUIIconLocator* _uiIconLocator = nullptr;
  Engine::Handle<Engine::Component> _image;
  bool _constructed = false;
  // Counts the requests, so a sprite that arrives after a newer one was asked for is dropped.
  uint32_t _requests = 0;
};

}  // namespace Game::FX
