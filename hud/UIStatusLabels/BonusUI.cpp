/*
 * Fills a label with the number of puzzle pieces found. The resolver's Construct finds the label
 * and the services and hands them to the other one, which subscribes to language changes, takes
 * the count and calls Refresh. Refresh reuses the stored count, so pieces found later do not show
 * until Construct runs again.
 */
#include "hud/UIStatusLabels/BonusUI.h"

#include <fmt/format.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::UI {

void BonusUI::Construct(DI::Resolver& r) {
  auto* label = GetGameObject().GetInChildren<::UI::Text>(true);
  // Without a text nothing is subscribed, so Refresh cannot run before _localization is set.
  if (!label) return;
  Construct(r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<Managers::PuzzleManager::IPuzzleManager>(),
            r.Resolve<Localization::LocalizationSystem>(), *label, r.Resolve<DI::SignalBus>());
}

void BonusUI::Construct(Managers::SaveManager::ISaveManager& saveManager,
                        Managers::PuzzleManager::IPuzzleManager& puzzles,
                        Localization::LocalizationSystem& localization, ::UI::Text& label, DI::SignalBus& signalBus) {
  _localization = &localization;
  _label = Engine::Handle<Engine::Component>(&label);
  _subscription = signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Refresh(); });
  // Without a profile nothing has been found.
  auto profile = saveManager.GetActiveStorageReference();
  const auto* storage = saveManager.GetActiveStorage();
  _puzzlesCount =
      profile && storage ? puzzles.GetPuzzleCompleteToChapters(profile->DisplayName, storage->GetCurrentChapter()) : 0;
  Refresh();
}

// The language may change after the text is destroyed, so the handle is read anew on each call and
// an empty one ends it.
void BonusUI::Refresh() {
  auto* label = static_cast<::UI::Text*>(_label.Get());
  if (!label) return;
  label->SetText(_localization->_("ui.window.win.bonus", {fmt::format(" {}/15", _puzzlesCount)}));
}

}  // namespace Game::UI
