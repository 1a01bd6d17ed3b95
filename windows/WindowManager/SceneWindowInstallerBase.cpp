/*
 * Reads a window's template out of scene fields for the derived installers; when the field is
 * absent the settings keep a default-constructed Prefab.
 */
#include "windows/WindowManager/SceneWindowInstallerBase.h"

#include "platform/core/FieldReader.h"

namespace Game::UI::Windows {

SceneWindowInstallerBase::Settings SceneWindowInstallerBase::ReadPrefab(const Engine::FieldReader& fields,
                                                                std::string_view field) {
  Settings settings;
  if (fields.Has(field)) settings.WindowPrefab = fields.PrefabRef(field);
  return settings;
}

}  // namespace Game::UI::Windows
