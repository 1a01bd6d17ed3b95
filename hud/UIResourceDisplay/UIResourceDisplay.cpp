/*
 * Builds the row of stock counters from the level's settings and builds it anew at each
 * announcement. Initialize subscribes and, if the settings are already known, builds at once. A
 * build clears the old slots, asks the icon locator for one sprite per visible type, and lets each
 * answer create its own slot through the factory. The count is announced without waiting for those
 * answers, so Slots and the lookups may know fewer types than were announced.
 */
#include "hud/UIResourceDisplay/UIResourceDisplay.h"

#include "hud/Canvases/HudContext.h"
#include "hud/Canvases/MissingSprite.h"
#include "platform/core/Engine.h"
#include "hud/UIResourceDisplay/Signals/UIResourcesLabelPositionUpdatedSignal.h"
#include "hud/UIResourceDisplay/UIResourceDisplaySlot.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"

namespace Game::UI {

void UIResourceDisplay::Construct(DI::Resolver& r) {
  Construct(r.Resolve<UIResourceDisplaySlotFactory>(), r.Resolve<Managers::LevelSettingsManager::LevelSettingsManager>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<IUIIconLocator>());
  // Set in this overload alone: after a direct call to the other one _log stays null, which is why
  // it is tested before use.
  _log = &r.Resolve<HudContext>().Engine.Log();
}

void UIResourceDisplay::Construct(UIResourceDisplaySlotFactory& slotFactory,
                                  Managers::LevelSettingsManager::LevelSettingsManager& levelSettingsManager,
                                  DI::SignalBus& signalBus, IUIIconLocator& iconLocator) {
  _slotFactory = &slotFactory;
  _levelSettingsManager = &levelSettingsManager;
  _signalBus = &signalBus;
  _uiIconLocator = &iconLocator;
  _background = Engine::Handle<Engine::Component>(GetGameObject().Get<::UI::Image>());
}

void UIResourceDisplay::Initialize() {
  _isInitialized = true;
  _subscriptions.push_back(_signalBus->Subscribe<Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { OnLevelSettingsInitialized(); }));
  // Settings announced before this subscription would otherwise never reach the strip.
  if (_levelSettingsManager->IsInitialized()) OnLevelSettingsInitialized();
}

void UIResourceDisplay::OnLevelSettingsInitialized() {
  // A new announcement rebuilds the strip: the old slots go, and icons still on their way for the
  // old build are dropped.
  for (auto& held : _resourceDisplaySlots)
    if (auto* slot = held.Get()) {
      slot->GetGameObject().SetActive(false);  // out of the row at once; freed at the frame's end
      GetWorld().Destroy(slot->GetGameObject());
    }
  _resourceDisplaySlots.clear();
  // Renewed before the requests below take their tokens; a token taken earlier would be dead when
  // its answer came.
  _build.Renew();

  const auto& settings = _levelSettingsManager->GetLevelSettings();
  for (auto type : settings.VisibleResourceTypes) {
    _uiIconLocator->GetResourceIconAsync(
        type, [this, type, alive = _build.Token()](std::shared_ptr<const Render::Sprite> sprite) {
          if (!alive.IsAlive()) return;
          // A null sprite still gets a slot: the factory logs a warning and the template's own
          // icon stays.
          UIResourceDisplaySlot& slot = _slotFactory->Create(type, std::move(sprite));
          _resourceDisplaySlots.emplace_back(&slot);
          // The row grows one slot per answer, so it is laid out again after each.
          if (auto* layout = GetGameObject().Get<::UI::LayoutGroup>()) layout->ForceRebuild();
        });
  }
  // A strip of exactly three types asks for this background; other counts send no request.
  if (settings.VisibleResourceTypes.size() == 3 && _background.Get()) {
    _uiIconLocator->GetIconToStringAsync(
        Background3, [this, alive = _build.Token()](std::shared_ptr<const Render::Sprite> sprite) {
          if (!alive.IsAlive()) return;
          if (!sprite) {
            if (_log) WarnMissingSprite(*_log, Background3);
            return;
          }
          if (auto* image = static_cast<::UI::Image*>(_background.Get())) image->SetSprite(std::move(sprite));
        });
  }
  // Stored as well as fired, for a caption that starts to listen later and reads AnnouncedCount.
  // Three visible types give 3 here even if no icon has arrived.
  _announcedCount = static_cast<int>(settings.VisibleResourceTypes.size());
  _signalBus->Fire(Signals::UIResourcesLabelPositionUpdatedSignal{_announcedCount});
}

std::vector<UIResourceDisplaySlot*> UIResourceDisplay::Slots() const {
  std::vector<UIResourceDisplaySlot*> slots;
  // Handles whose slot has been destroyed are skipped.
  for (const auto& held : _resourceDisplaySlots)
    if (auto* slot = static_cast<UIResourceDisplaySlot*>(held.Get())) slots.push_back(slot);
  return slots;
}

// Gives a zero vector when the type has no slot, which a caller can't tell from a slot standing at
// the origin.
Engine::Vec3 UIResourceDisplay::GetResourceIconPosition(Entities::Enums::EResourceType resourceType) const {
  if (auto* slot = static_cast<UIResourceDisplaySlot*>(GetResourceIcon(resourceType)))
    return slot->GetGameObject().Position();
  return {};
}

// Null for a type the level doesn't show, and also while its icon is still on the way.
IUIResourceDisplaySlot* UIResourceDisplay::GetResourceIcon(Entities::Enums::EResourceType resourceType) const {
  for (auto* slot : Slots())
    if (slot->GetResourceType() == resourceType) return slot;
  return nullptr;
}

}  // namespace Game::UI
