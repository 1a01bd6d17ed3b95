#pragma once

namespace Context {
class InstallerRegistry;
}
namespace Storage {
class IPlayerPrefs;
}

namespace Game {

// Makes "SaveManagerInstaller" {"PreferenceName"} bind the save manager over `prefs` (which must
// outlive every scope it is installed in). Call after RegisterFrame, whose registration of the same
// name keeps the saves in memory.
void RegisterSaveServices(Context::InstallerRegistry& installers, Storage::IPlayerPrefs& prefs);

}  // namespace Game
