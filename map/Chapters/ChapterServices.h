#pragma once

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Game::Helpers::DevModeManager {
class DevModeManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::ComicsManager {
class ComicsManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class IOpenedWindows;
}

namespace Game::UI::Chapters {

// What the menu's chapter controls and the map's chapter arrows work with. Every member but the
// glyphs (none without a gamepad service) and the open windows (none: no window counts as open)
// must be there and outlive the controls.
struct ChapterServices {
  Managers::SaveManager::ISaveManager& SaveManager;
  Managers::LevelCompletedManager::LevelCompletedManager& LevelCompletedManager;
  Managers::GameManager::IGameManager& GameManager;
  const Managers::GameManager::IGameSettingsProvider& GameSettings;
  Helpers::DevModeManager::DevModeManager& DevModeManager;
  DI::SignalBus& SignalBus;
  Localization::LocalizationSystem& LocalizationSystem;
  GamepadIcon* GamepadIconProvider = nullptr;
  const Windows::IOpenedWindows* OpenedWindows = nullptr;

  // A gamepad key reaches the controls only while no window is open: the key's own flag is kept
  // only while a pad is attached, so the open windows are asked as well.
  bool IsSomeWindowOpen(bool signalFlag) const;

  static ChapterServices From(DI::Resolver& resolver);
};

}  // namespace Game::UI::Chapters
