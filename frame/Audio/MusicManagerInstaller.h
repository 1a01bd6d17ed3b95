#pragma once
#include <string>
#include <vector>

#include "platform/di/Installer.h"

namespace Engine {
class FieldReader;
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::AudioManager {

// Binds the authored music record for MusicManager and the manager itself, made when the scope is
// built.
class MusicManagerInstaller final : public DI::Installer {
 public:
  // Clip names as IAudioLoader takes them; an empty name means no music in that mode.
  struct MusicSettings {
    bool Enabled = true;
    std::vector<std::string> GameplayMusic;
    std::string MenuMusic;
    std::string ComicsMusic;
    std::string VictoryMusic;
    static const Engine::FieldTable<MusicSettings>& Fields();
  };

  explicit MusicManagerInstaller(MusicSettings settings) : _settings(std::move(settings)) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "Settings" {Enabled, GameplayMusic [names], MenuMusic, ComicsMusic, VictoryMusic}.
  static MusicSettings ReadSettings(const Engine::FieldReader& fields);

 private:
  MusicSettings _settings;
};

}  // namespace Game::Managers::AudioManager
