/*
 * Connects the scene field "ChestStarWindowPrefab" to the star chest's window. The settings are
 * read through the field table, and InstallBindings hands the prefab they hold to the binding
 * shared with the level chest.
 */
#include "windows/ChestStarWindow/ChestStarWindowInstaller.h"

#include "platform/core/FieldTable.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/ChestStarWindow/ChestWindowInstall.h"

namespace Game::UI::Windows::ChestStarWindow {

const Engine::FieldTable<ChestStarWindowInstaller::Settings>& ChestStarWindowInstaller::Settings::Fields() {
  // Built on the first call and reused after that; the key must match the scene data.
  static const Engine::FieldTable<Settings> table{{"ChestStarWindowPrefab", &Settings::ChestStarWindowPrefab}};
  return table;
}

ChestStarWindowInstaller::Settings ChestStarWindowInstaller::ReadSettings(const Engine::FieldReader& fields) {
  return Engine::Read<Settings>(fields);
}

void ChestStarWindowInstaller::InstallBindings(DI::Container& container) {
  BindChestWindow<ChestStarWindow>(container, _settings.ChestStarWindowPrefab, "ChestStarWindowInstaller: ChestStarWindowPrefab",
                                            _context, _tweens);
}

}  // namespace Game::UI::Windows::ChestStarWindow
