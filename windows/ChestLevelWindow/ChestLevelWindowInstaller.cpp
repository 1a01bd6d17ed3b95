/*
 * Connects the scene field "ChestLevelWindowPrefab" to the level chest's window. The settings are
 * read through the field table, and InstallBindings hands the prefab they hold to the binding
 * shared with the star chest.
 */
#include "windows/ChestLevelWindow/ChestLevelWindowInstaller.h"

#include "platform/core/FieldTable.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/ChestStarWindow/ChestWindowInstall.h"

namespace Game::UI::Windows::ChestLevelWindow {

const Engine::FieldTable<ChestLevelWindowInstaller::Settings>& ChestLevelWindowInstaller::Settings::Fields() {
  // Built on the first call and reused after that; the key must match the name in the scene data.
  static const Engine::FieldTable<Settings> table{{"ChestLevelWindowPrefab", &Settings::ChestLevelWindowPrefab}};
  return table;
}

ChestLevelWindowInstaller::Settings ChestLevelWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void ChestLevelWindowInstaller::InstallBindings(DI::Container& container) {
  ChestStarWindow::BindChestWindow<ChestLevelWindow>(container, _settings.ChestLevelWindowPrefab, "ChestLevelWindowInstaller: ChestLevelWindowPrefab",
                                            _context, _tweens);
}

}  // namespace Game::UI::Windows::ChestLevelWindow
