#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/LevelButton/IMapButton.h"
#include "map/LevelButton/MapProgress.h"
#include "map/LevelButton/StandType.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Render {
class Sprite;
}
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}

namespace Game::UI::LevelButton {

// A level's stand on the map. Touching it selects the level; touching the selected stand starts it,
// once a pack on the device holds the level.
class UILevelButton final : public Engine::Component,
                            public Context::IInjectable,
                            public DI::IInitializable,
                            public IMapButton {
 public:
  int32_t Level = 0;
  Engine::Handle<::UI::Button> Button;
  // Shown while selected / while not.
  Engine::Handle<::UI::Image> Current;
  Engine::Handle<::UI::Image> Enable;
  // The player's marker, shown while selected.
  Engine::Handle<::UI::Image> Hero;
  Engine::Handle<::UI::Text> Number;
  // Authored under the members' names.
  static const Engine::FieldTable<UILevelButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(const MapServices& services);
  // Selects the stand when it holds the stored current level and the level is open.
  void Initialize() override;
  void OnButtonClick() override;
  bool IsActive() const override { return _isActive; }

  void OnLevelSettingsUpdated(int32_t level);
  void SetImage(int32_t level);
  void StartLevel();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // The picture the atlas gave for `type` (none until it arrives).
  const std::shared_ptr<const Render::Sprite>& SpriteOf(StandType type) const {
    return _dictionary[static_cast<size_t>(type)];
  }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void LoadImage();
  int32_t Progress() const;
  void Select();

  MapServices _services;
  OwnedMapServices _owned;
  std::array<std::shared_ptr<const Render::Sprite>, StandTypeNames.size()> _dictionary;
  int32_t _chapter = 0;
  std::string _profileName;
  int32_t _completedBonusLevelsCount = 0;
  bool _isActive = false;
  bool _constructed = false;
  bool _initialized = false;
  // The selection last drawn, to draw again when a late picture arrives; none before the first.
  int32_t _drawnFor = 0;
  bool _drawn = false;
  std::vector<DI::Subscription> _subscriptions;
  std::vector<Engine::Subscription> _clicks;
};

}  // namespace Game::UI::LevelButton
