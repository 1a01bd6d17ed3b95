/*
 * Collects the services the chapter controls share into one struct of references and answers
 * whether a window is open.
 */
#include "map/Chapters/ChapterServices.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::Chapters {

ChapterServices ChapterServices::From(DI::Resolver& resolver) {
  // The values fill the struct by position, so their order must match the order of its members.
  // The last two go through TryResolve because they are pointers that may be null, unlike the
  // references before them.
  return ChapterServices{resolver.Resolve<Managers::SaveManager::ISaveManager>(),
                         resolver.Resolve<Managers::LevelCompletedManager::LevelCompletedManager>(),
                         resolver.Resolve<Managers::GameManager::IGameManager>(),
                         resolver.Resolve<Managers::GameManager::IGameSettingsProvider>(),
                         resolver.Resolve<Helpers::DevModeManager::DevModeManager>(),
                         resolver.Resolve<DI::SignalBus>(),
                         resolver.Resolve<Localization::LocalizationSystem>(),
                         resolver.TryResolve<GamepadIcon>(),
                         resolver.TryResolve<Windows::IOpenedWindows>()};
}

bool ChapterServices::IsSomeWindowOpen(bool signalFlag) const {
  // Either source is enough to report an open window. The pointer is tested first, so without it
  // the answer is the signal's flag alone.
  return signalFlag || (OpenedWindows && OpenedWindows->HasOpenedWindows());
}

}  // namespace Game::UI::Chapters
