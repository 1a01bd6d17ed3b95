/*
 * Puts localised caption sprites on the resource and goal labels and shifts the resource caption
 * with the size of its strip. Both labels join a prefix to the current language and pass the name
 * to ApplyCaption, which sets the sprite when it arrives if the label still lives. The shift is
 * worked out from the position stored in Construct, not from the last one, so repeated
 * announcements don't add up.
 */
#include "hud/UIResourceDisplay/UIResourcesLabel.h"

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/Canvases/HudContext.h"
#include "hud/Canvases/MissingSprite.h"
#include "platform/core/Engine.h"
#include "hud/UIResourceDisplay/Signals/UIResourcesLabelPositionUpdatedSignal.h"
#include "hud/UIResourceDisplay/UIResourceDisplay.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"

namespace Game::UI {

void ApplyCaption(IUIIconLocator& locator, Engine::ILog& log, const std::string& name,
                  Engine::Handle<Engine::Component> background, Engine::LifetimeToken alive) {
  // Without an image there is nothing to set, so no sprite is requested.
  if (!background.Get()) return;
  // Name, handle and token are copied into the callback, but the log is held by reference and has
  // to outlive the request.
  locator.GetIconToStringAsync(name, [&log, name, background, alive](std::shared_ptr<const Render::Sprite> sprite) {
    if (!alive.IsAlive()) return;
    if (!sprite) {
      WarnMissingSprite(log, name);
      return;
    }
    // The token answers for the label and the handle for the image: either can go before the
    // sprite comes.
    if (auto* image = static_cast<::UI::Image*>(background.Get())) image->SetSprite(std::move(sprite));
  });
}

void UIResourcesLabel::Construct(DI::Resolver& r) {
  // The strip is optional; without it the caption still follows the signal but has no earlier
  // count to read.
  Construct(r.TryResolve<UIResourceDisplay>(), r.Resolve<IUIIconLocator>(), r.Resolve<Localization::LocalizationSystem>(),
            r.Resolve<DI::SignalBus>(), r.Resolve<HudContext>().Engine.Log());
}

void UIResourcesLabel::Construct(UIResourceDisplay* resourceDisplay, IUIIconLocator& iconLocator,
                                 Localization::LocalizationSystem& localization, DI::SignalBus& bus, Engine::ILog& log) {
  _resourceDisplay = resourceDisplay;
  _uiIconLocator = &iconLocator;
  _log = &log;
  _localizationSystem = &localization;
  _signalBus = &bus;
  _background = Engine::Handle<Engine::Component>(GetGameObject().Get<::UI::Image>());
  _initPos = GetGameObject().Position();
}

void UIResourcesLabel::Initialize() {
  _subscriptions.push_back(
      _signalBus->Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalizationChanged(); }));
  _subscriptions.push_back(_signalBus->Subscribe<Signals::UIResourcesLabelPositionUpdatedSignal>(
      [this](const Signals::UIResourcesLabelPositionUpdatedSignal& s) { OnResourcesLabelPositionUpdated(s); }));
  // The first caption takes the same path as a later change of language.
  OnLocalizationChanged();
  // The strip may have announced its count before the caption listened (the level's settings were
  // known when the HUD was made): the caption takes its place from it then.
  if (_resourceDisplay && _resourceDisplay->AnnouncedCount() >= 0)
    OnResourcesLabelPositionUpdated({_resourceDisplay->AnnouncedCount()});
}

// Clearing the subscriptions stops new requests from signals; expiring the guard drops sprites
// already on their way.
void UIResourcesLabel::Dispose() {
  _subscriptions.clear();
  _alive.Expire();
}

void UIResourcesLabel::OnLocalizationChanged() {
  ApplyCaption(*_uiIconLocator, *_log, "Resources_" + _localizationSystem->CurrentLocalization(), _background, _alive.Token());
}

// Scales the distance from the centre by a strip width of 150 for the first type and 170 for each
// further one, relative to 490, the width for three. Three types give 490 / 490, the authored
// place; two give 320 / 490, so -4.9 becomes -3.2. A count of 0 gives a small negative factor and
// puts the caption just across the centre.
float UIResourcesLabel::PositionFor(float authoredX, int count) {
  return authoredX * (static_cast<float>(count - 1) * 170 + 150) / 490;
}

void UIResourcesLabel::OnResourcesLabelPositionUpdated(const Signals::UIResourcesLabelPositionUpdatedSignal& signal) {
  // Measured from the canvas's centre, which is the world origin while the view is centred on it:
  // a view elsewhere keeps the caption beside its strip.
  Engine::GameObject& object = GetGameObject();
  const float centre = object.Root().Position().x;
  Engine::Vec3 at = object.Position();
  // Only x changes; y and z stay as they are.
  at.x = centre + PositionFor(_initPos.x - centre, signal.Count);
  object.SetPosition(at);
}

void UIGoalsLabel::Construct(DI::Resolver& r) {
  Construct(r.Resolve<IUIIconLocator>(), r.Resolve<Localization::LocalizationSystem>(), r.Resolve<HudContext>().Engine.Log());
}

void UIGoalsLabel::Construct(IUIIconLocator& iconLocator, Localization::LocalizationSystem& localization,
                             Engine::ILog& log) {
  _uiIconLocator = &iconLocator;
  _log = &log;
  _localizationSystem = &localization;
  _background = Engine::Handle<Engine::Component>(GetGameObject().Get<::UI::Image>());
  _initPos = GetGameObject().Position();
}

// Runs once with no subscription, so Dispose has just the guard to expire.
void UIGoalsLabel::Initialize() { OnLocalizationChanged(); }

void UIGoalsLabel::Dispose() { _alive.Expire(); }

void UIGoalsLabel::OnLocalizationChanged() {
  ApplyCaption(*_uiIconLocator, *_log, "Goals_" + _localizationSystem->CurrentLocalization(), _background, _alive.Token());
}

}  // namespace Game::UI
