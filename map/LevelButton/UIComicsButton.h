#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "map/LevelButton/IMapButton.h"
#include "map/LevelButton/MapProgress.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"

namespace Engine {
template <typename T>
class FieldTable;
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

// A comics stand of the map: plays its comics when touched. Comics 4 opens once the main levels
// are done, comics 6 once every level is; developer mode opens both.
class UIComicsButton final : public Engine::Component,
                             public Context::IInjectable,
                             public DI::IInitializable,
                             public IMapButton {
 public:
  int32_t Comics = 0;
  Engine::Handle<::UI::Button> _button;
  // The stand picture, shown while the comics is open and not selected.
  Engine::Handle<::UI::Image> _image;
  Engine::Handle<::UI::Image> _lockImage;
  Engine::Handle<::UI::Image> _current;
  Engine::Handle<::UI::Image> _hero;
  Engine::Handle<::UI::Text> _number;
  // Authored under the members' names.
  static const Engine::FieldTable<UIComicsButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(const MapServices& services);
  void Initialize() override;
  void OnButtonClick() override;
  bool IsActive() const override { return _isActive; }

  void OnLevelSettingsUpdated(int32_t level);
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  bool IsOpen() const { return _already; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  MapServices _services;
  OwnedMapServices _owned;
  bool _already = false;
  bool _isActive = false;
  bool _constructed = false;
  bool _initialized = false;
  std::string _profileName;
  int32_t _completedBonusLevelsCount = 0;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::LevelButton
