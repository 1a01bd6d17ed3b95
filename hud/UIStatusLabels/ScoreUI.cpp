/*
 * Writes a profile's total score into a label a single time. One Construct gathers the services;
 * the other finds the text under ScoreText, asks for the score and formats it. Nothing is
 * subscribed, so a later change of score or language leaves the text as it was.
 */
#include "hud/UIStatusLabels/ScoreUI.h"

#include "frame/Localization/LocalizationSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/di/Resolver.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::UI {

const Engine::FieldTable<ScoreUI>& ScoreUI::Fields() {
  static const Engine::FieldTable<ScoreUI> table{{"ScoreText", &ScoreUI::ScoreText}};
  return table;
}

void ScoreUI::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Managers::SaveManager::ISaveManager>(),
            r.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
            r.Resolve<Localization::LocalizationSystem>());
}

void ScoreUI::Construct(Managers::SaveManager::ISaveManager& saveManager,
                        Managers::LevelCompletedManager::LevelCompletedManager& levelCompleted,
                        Localization::LocalizationSystem& localization) {
  // ScoreText must be filled in before this runs; with no object or no text, the score is not even
  // asked for.
  Engine::GameObject* object = ScoreText.Get();
  auto* label = object ? object->GetInChildren<::UI::Text>(true) : nullptr;
  if (!label) return;
  auto profile = saveManager.GetActiveStorageReference();
  const int score = profile ? levelCompleted.GetAllProfileScore(profile->DisplayName) : 0;
  label->SetText(localization._("ui.window.win.score", {std::to_string(score)}));
}

}  // namespace Game::UI
