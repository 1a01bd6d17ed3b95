/*
 * Writes the label once, during Construct, from the stored chapter and level. It subscribes to
 * nothing, so a later change of level shows only when Construct runs again.
 */
#include "map/LevelButton/LevelDisplay.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::LevelDisplay {

const Engine::FieldTable<LevelDisplay>& LevelDisplay::Fields() {
  static const Engine::FieldTable<LevelDisplay> table{{"Text", &LevelDisplay::Text}};
  return table;
}

void LevelDisplay::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<Localization::LocalizationSystem>(),
            r.Resolve<Managers::GameManager::IGameSettingsProvider>());
}

void LevelDisplay::Construct(Managers::SaveManager::ISaveManager& saveManager,
                             const Localization::LocalizationSystem& localization,
                             const Managers::GameManager::IGameSettingsProvider& gameManager) {
  _gameManager = &gameManager;
  if (!Text) Text = Engine::Handle<::UI::Text>(GetGameObject().Get<::UI::Text>());
  auto* storage = saveManager.GetActiveStorage();
  _chapter = storage ? storage->GetCurrentChapter() : 0;
  const int32_t n = storage ? storage->GetCurrentLevel() : 0;
  const auto& s = gameManager.GetGameSettings();
  std::string label;
  // Both ends of the bonus range count, as does everything from YurnBonusLevel up; these levels
  // share one label that carries only the chapter.
  if ((s.FirstBonusLevel <= n && n <= s.LastBonusLevel) || n >= s.YurnBonusLevel) {
    label = localization._("ui.window.level.lvl.bonus", {std::to_string(_chapter + 1)});
  } else {
    // Stored levels count from zero, and those after the bonus range are shifted back over it.
    // With chapters of 15 and bonus levels 60 to 64, level 17 in chapter 1 gives 18 - 15, "2.3";
    // level 65 in chapter 4 gives 61 - 60, "5.1".
    const int32_t m = n > s.LastBonusLevel ? n + s.FirstBonusLevel - s.LastBonusLevel : n + 1;
    label = localization._("ui.window.level.lvl") + std::to_string(_chapter + 1) + "." +
            std::to_string(m - _chapter * s.ChapterLength);
  }
  if (auto* text = Text.Get()) text->SetText(std::move(label));
}

}  // namespace Game::UI::LevelDisplay
