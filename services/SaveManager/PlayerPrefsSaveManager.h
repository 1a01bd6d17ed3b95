#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/PlayerPrefsSaveStorage.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Storage {
class IPlayerPrefs;
}

namespace Game::Managers::SaveManager::PlayerPrefsManager {

// The profiles and their storages, kept in the stored preferences: the common storage under
// `PreferenceName`, each profile's storage under its display name, each as the Base64 text of one
// table. Loads everything when built; writes everything on every Save and when the scope ends.
//
// Profile order: the order of the stored "reference_list"; a profile made later takes the place of
// the most recently removed profile whose place is still empty, otherwise it goes last.
//
// Nothing stored is ever lost: a stored text that cannot be read makes an empty storage (with a
// warning) and is first copied to "<name>~unreadable" (or "-2", "-3"... when that name holds other
// text); without a readable profile list the default profile takes an existing "Player" preference;
// a new profile named after a stored table that no profile lists copies that table to
// "<name>~unlisted" first (with a warning); a display name under which the preferences keep other
// data is refused. A removed profile's storage stays in memory until the manager goes, so no holder
// of it is left with a dangling pointer.
class PlayerPrefsSaveManager : public ISaveManager, public DI::IInitializable, public DI::IDisposable {
 public:
  struct Settings {
    // The preference that holds the common storage.
    std::string PreferenceName = "data";
    static const Engine::FieldTable<Settings>& Fields();
  };

  static constexpr std::string_view DefaultProfileName = "Player";
  static constexpr std::string_view DefaultProfileFileName = "Player.dat";
  static constexpr std::string_view ReferenceListKey = "reference_list";
  static constexpr std::string_view ActiveStorageIdKey = "active_storage_id";
  static constexpr std::string_view BackupInfix = "~unreadable";
  static constexpr std::string_view UnlistedInfix = "~unlisted";
  // Preferences the game keeps beside the storages for other data (the promotion feed's date).
  static constexpr std::string_view OtherPreferenceNames[] = {"promo_date"};

  // Loads at once. `signalBus` must declare SaveSignal; all three must outlive the manager.
  PlayerPrefsSaveManager(Settings settings, DI::SignalBus& signalBus, Storage::IPlayerPrefs& prefs, Engine::ILog& log);
  ~PlayerPrefsSaveManager() override;

  SaveStorageReferencePtr CreateStorage(const std::string& displayName) override;
  SaveStorageReferencePtr CreateStorage(const std::string& displayName, const std::string& fileName) override;
  void RemoveStorage(std::string_view fileName) override;
  void RemoveStorageToDisplayName(std::string_view displayName) override;
  void SetActiveStorage(std::string_view fileName) override;
  void SetActiveStorageToName(std::string_view displayName) override;
  std::vector<SaveStorageReferencePtr> GetAvailableStorageReferences() const override;
  ISaveStorage* GetByNameStorageReferences(std::string_view name) override;
  ISaveStorage* GetActiveStorage() override;
  SaveStorageReferencePtr GetActiveStorageReference() const override;
  ISaveStorage& GetCommonStorage() override;
  void Save() override;

  void Initialize() override;
  // Saves.
  void Dispose() override;

  const Settings& GetSettings() const { return _settings; }

 private:
  struct Profile {
    SaveStorageReferencePtr Reference;
    std::unique_ptr<PlayerPrefsSaveStorage> Storage;
  };
  using Match = std::function<bool(const SaveStorageReference&)>;

  void Load();
  // The storage a preference holds; an empty one when it holds nothing or nothing readable.
  std::unique_ptr<PlayerPrefsSaveStorage> ReadStorage(const std::string& preference);
  // Copies a preference's text to "<preference><infix>" (or "-2", "-3"... when that name holds
  // other text); returns the copy's name.
  std::string KeepAside(const std::string& preference, const std::string& text, std::string_view infix);
  bool IsListed(const std::string& displayName) const;
  // The common storage's preference, or another that the game keeps for itself.
  bool IsSystemPreference(const std::string& name) const;
  // A system preference, or a name under which the preferences keep something other than a profile.
  bool IsOtherPreference(const std::string& displayName) const;
  SaveStorageReferencePtr AddProfile(std::string displayName, std::string fileName,
                                     std::unique_ptr<PlayerPrefsSaveStorage> storage);
  Profile* FindFirst(const Match& match);
  // Removes the first match; the active profile goes too when it has the same file name
  // (`byFileName`) or display name as the removed one.
  void Remove(const Match& match, bool byFileName);
  void Activate(const Profile* profile);
  void ActivateFirst();
  void WriteStorage(const std::string& preference, const FileSaveStorage& storage);

  Settings _settings;
  DI::SignalBus& _signalBus;
  Storage::IPlayerPrefs& _prefs;
  Engine::ILog& _log;
  std::unique_ptr<PlayerPrefsSaveStorage> _common;
  // In profile order; a removed profile leaves its place empty until a new one takes it.
  std::vector<std::optional<Profile>> _profiles;
  // Empty places, the most recently emptied last.
  std::vector<size_t> _emptyPlaces;
  std::vector<std::unique_ptr<PlayerPrefsSaveStorage>> _removedStorages;
  SaveStorageReferencePtr _activeReference;
  PlayerPrefsSaveStorage* _activeStorage = nullptr;
};

}  // namespace Game::Managers::SaveManager::PlayerPrefsManager
