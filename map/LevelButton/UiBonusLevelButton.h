/*
 * Declares the map stand for a bonus level, a component that is both injected and clickable as a
 * map button. Its scene fields are filled from the field table, and Construct must run before the
 * other methods, which use the services it copies.
 */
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

namespace Game::UI::BonusLevelButton {

using LevelButton::MapServices;

// The chapter's bonus-level stand: open once the chapter's jigsaw is complete. It draws itself with
// the first selection of the map.
class UiBonusLevelButton final : public Engine::Component,
                                 public Context::IInjectable,
                                 public DI::IInitializable,
                                 public LevelButton::IMapButton {
 public:
  int32_t Level = 0;
  Engine::Handle<::UI::Button> Button;
  // Current and Hero are handed to ShowSelected with Enable whenever the selection changes; the
  // star or question picture goes to Enable alone.
  Engine::Handle<::UI::Image> Current;
  Engine::Handle<::UI::Image> Enable;
  Engine::Handle<::UI::Image> Hero;
  // The caption.
  Engine::Handle<::UI::Text> Number;
  // Authored under the members' names.
  static const Engine::FieldTable<UiBonusLevelButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  void Construct(const MapServices& services);
  // Nothing to do here: the stand leaves announcing the stored selection to others and only
  // answers the signal.
  void Initialize() override {}
  void OnButtonClick() override;
  bool IsActive() const override { return _isActive; }

  void OnLocalize();
  void OnLevelSettingsUpdated(int32_t level);
  void SetImage();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // Null until the picture has arrived. The reference points into the stand's own array, so it
  // lives no longer than the stand and changes when a picture loads.
  const std::shared_ptr<const Render::Sprite>& SpriteOf(StandType type) const {
    return _dictionary[static_cast<size_t>(type)];
  }

  void OnDestroyed() override;

 private:
  void LoadImage();
  bool IsJigsawComplete() const;
  void StartLevel();

  MapServices _services;
  LevelButton::OwnedMapServices _owned;
  // One slot for each name in StandTypeNames, indexed by the StandType value.
  std::array<std::shared_ptr<const Render::Sprite>, StandTypeNames.size()> _dictionary;
  // Read once in Construct, 0 without an active storage; the jigsaw check and the start of the
  // level both use it.
  int32_t _chapter = 0;
  std::string _profileName;
  bool _isActive = false;
  // Set by the first SetImage; until then arriving pictures are stored without drawing.
  bool _drawn = false;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::BonusLevelButton
