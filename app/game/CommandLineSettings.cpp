/*
 * Puts the switches that were given into the settings services resolved from the application's
 * container, and returns one line of text for each. A switch left unset touches nothing and gets
 * no line. The save manager is resolved first, so the lines can name the active profile, and is
 * asked to save last, after the setters have run.
 */
#include "app/game/CommandLineSettings.h"

#include "frame/Cameras/ScreenSettings.h"
#include "frame/Gamepad/ControllSettings.h"
#include "platform/di/Container.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::UserSettings {

// The match is exact, so "On" or "1" gives no value, which a caller can tell apart from "off".
std::optional<bool> CommandLineSettings::ParseSwitch(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

std::vector<std::string> CommandLineSettings::Apply(DI::Container& application) const {
  std::vector<std::string> lines;
  auto* saves = application.TryResolve<Managers::SaveManager::ISaveManager>();
  std::string where = "no profile to store it in";
  if (saves) {
    if (auto reference = saves->GetActiveStorageReference()) where = "stored in profile \"" + reference->DisplayName + "\"";
  }
  // With `known` false the setter was skipped: gamepad on without its service reads "settings:
  // gamepad on (this scene has no such setting)".
  auto report = [&](const char* name, bool on, bool known) {
    lines.push_back(std::string("settings: ") + name + (on ? " on" : " off") + " (" +
                    (known ? where : "this scene has no such setting") + ")");
  };
  if (Gamepad) {
    auto* controls = application.TryResolve<ControllSettings>();
    if (controls) controls->SetGamepad(*Gamepad);
    report("gamepad", *Gamepad, controls != nullptr);
  }
  if (CustomCursor) {
    auto* screen = application.TryResolve<ScreenSettings>();
    if (screen) screen->SetCustomCursor(*CustomCursor);
    report("custom cursor", *CustomCursor, screen != nullptr);
  }
  if (Fullscreen) {
    auto* screen = application.TryResolve<ScreenSettings>();
    if (screen) screen->SetFullscreen(*Fullscreen);
    report("full screen", *Fullscreen, screen != nullptr);
  }
  if (saves) saves->Save();
  return lines;
}

}  // namespace Game::UserSettings
