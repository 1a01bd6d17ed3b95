/*
 * Keeps the text component of an object in step with the current language. Construct stores the
 * localisation system, subscribes to language changes and shows the text once; each later signal
 * runs Localize again.
 */
#include "frame/Localization/LocalizedText.h"

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"

namespace Game::Localization {

const Engine::FieldTable<LocalizedText>& LocalizedText::Fields() {
  static const Engine::FieldTable<LocalizedText> table{{"Key", &LocalizedText::Key}};
  return table;
}

void LocalizedText::Construct(DI::Resolver& resolver) {
  Construct(resolver.TryResolve<LocalizationSystem>(), resolver.TryResolve<DI::SignalBus>());
}

void LocalizedText::Construct(LocalizationSystem* localizationSystem, DI::SignalBus* signalBus) {
  _localizationSystem = localizationSystem;
  if (!_localizationSystem) return;
  // Without a bus the text is set once below and doesn't follow later selections.
  if (signalBus)
    _localizationChanged = signalBus->Subscribe<Signals::LocalizationChangedSignal>([this] { Localize(); });
  // The signal covers only later selections, so the present language is shown here.
  Localize();
}

void LocalizedText::Localize() {
  if (!_localizationSystem) return;
  if (auto* text = GetGameObject().Get<::UI::Text>()) text->SetText(_localizationSystem->_(Key));
}

}  // namespace Game::Localization
