/*
 * Writes one item's description in the current language and fades the panel out. Construct comes
 * first: without its localization system and canvas group, Localize and HideHint do nothing.
 */
#include "map/Cabinet/UICabinetHint.h"

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

const Engine::FieldTable<UICabinetHint>& UICabinetHint::Fields() {
  static const Engine::FieldTable<UICabinetHint> table{{"Text", &UICabinetHint::Text}};
  return table;
}

void UICabinetHint::Construct(DI::Resolver& resolver) {
  Construct(resolver.Resolve<Game::Localization::LocalizationSystem>(), resolver.Resolve<DI::SignalBus>());
}

void UICabinetHint::Construct(Game::Localization::LocalizationSystem& localizationSystem, DI::SignalBus&) {
  _localizationSystem = &localizationSystem;
  ::UI::CanvasGroup* group = GetGameObject().Get<::UI::CanvasGroup>();
  // The fade works on the group's alpha, so a panel authored without a group gets one.
  if (!group) group = &GetGameObject().Add<::UI::CanvasGroup>();
  _canvasGroup = Engine::Handle<::UI::CanvasGroup>(group);
}

void UICabinetHint::Localize() {
  // The key is the prefix plus the item's part: "lamp" looks up "ui.cabinet.item.lamp".
  if (auto* text = Text.Get(); text && _localizationSystem)
    text->SetText(_localizationSystem->_(_localizationPrefix + _localizationKey));
}

void UICabinetHint::HideHint() {
  ::UI::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  // Stops tweens already running on the group, so that two do not drive its alpha at once.
  _tweens.Kill(*group, false);
  Tween::ToFloat(_tweens, *group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, HideSeconds);
}
