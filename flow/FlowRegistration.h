#pragma once

namespace Context {
class InstallerRegistry;
}

namespace Game {

// Makes the game-state machine's installer available to scene data: "GameManagerInstaller"
// {"GameSettings", …}. Call once, after the lower subsystems' registrations.
void RegisterFlow(Context::InstallerRegistry& installers);

}  // namespace Game
