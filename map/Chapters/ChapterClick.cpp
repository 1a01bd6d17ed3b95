/*
 * Turns a press on a chapter into a change of game state, working on the chapter held in the
 * active storage. The press leads either to the comics or, once the progress object lets the
 * chapter through, to the map; without an active storage it does nothing.
 */
#include "map/Chapters/ChapterClick.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/DevModeManager/DevModeManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Chapters/ChapterProgress.h"
#include "map/Chapters/ChapterServices.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Chapters {

using Managers::GameManager::GameState;

void OnChapterClick(ChapterServices& services, const ChapterProgress& progress) {
  auto* storage = services.SaveManager.GetActiveStorage();
  if (!storage) return;
  const int32_t chapter = storage->GetCurrentChapter();
  auto& common = services.SaveManager.GetCommonStorage();
  if (chapter == 0 && !common.GetFirstEvent()) {
    common.SetFirstEvent();
    storage->SetFirstEvent();
    services.GameManager.ChangeState(GameState::Comics);
    storage->SetCurrentChapter(0);
    return;
  }
  if (!progress.IsChapterUnlocked(chapter, services.DevModeManager.DevModeFlag)) return;
  // The level is stored before the state changes, so it is in place by the time of the switch. An
  // empty result keeps the stored level, and the map still opens.
  if (auto level = progress.LevelToOpen(chapter)) storage->SetCurrentLevel(*level);
  services.GameManager.ChangeState(GameState::Map);
}

void PlayClickSound(DI::SignalBus& signalBus) {
  signalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

}  // namespace Game::UI::Chapters
