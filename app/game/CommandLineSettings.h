#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DI {
class Container;
}

namespace Game::UserSettings {

// The profile's user settings given on the game's command line, those the settings window keeps
// hidden: "--gamepad on|off", "--cursor on|off" and "--fullscreen on|off". They go through the
// services that own them, so they are applied at once and stored in the active profile.
struct CommandLineSettings {
  std::optional<bool> Gamepad;
  std::optional<bool> CustomCursor;
  std::optional<bool> Fullscreen;

  bool IsEmpty() const { return !Gamepad && !CustomCursor && !Fullscreen; }
  // "on" or "off"; none for anything else.
  static std::optional<bool> ParseSwitch(std::string_view text);
  // Writes them into the application scope's settings and saves the storages. One line per
  // setting says what became of it.
  std::vector<std::string> Apply(DI::Container& application) const;
};

}  // namespace Game::UserSettings
