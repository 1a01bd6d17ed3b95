/*
 * Loads player profiles and one common storage from the preferences, hands them out while the game
 * runs, and turns them back into text on Save. The constructor calls Load, which reads the common
 * storage first because it holds the profile list and the file name of the active profile.
 * Profiles sit in places that can be empty, and the active profile is a shared reference plus a
 * non-owning storage pointer that Activate sets together. Creating, removing or selecting a
 * profile changes memory only, apart from copies kept aside; Save rebuilds the list and writes
 * each table under its display name.
 */
#include "services/SaveManager/PlayerPrefsSaveManager.h"

#include <fmt/format.h>

#include <exception>
#include <random>
#include <stdexcept>
#include <utility>

#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/IPlayerPrefs.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"
#include "services/SaveManager/SaveTableFormat.h"
#include "services/SaveManager/Signals/SaveSignal.h"

namespace Game::Managers::SaveManager::PlayerPrefsManager {

// The table is a function-local static, built on the first call and shared by later ones.
const Engine::FieldTable<PlayerPrefsSaveManager::Settings>& PlayerPrefsSaveManager::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"PreferenceName", &Settings::PreferenceName}};
  return table;
}

namespace {

using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::TypeInfo;

// Text as .NET's Guid.ToString() gives it: 32 lower-case hex digits in groups of 8-4-4-4-12, a
// version 4 (random) GUID.
std::string NewGuid() {
  // Two 32-bit draws make the 64-bit seed. The cast must come before the shift, since shifting a
  // 32-bit value by 32 is undefined.
  std::random_device device;
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
  uint64_t high = random();
  uint64_t low = random();
  // The version digit opens the third group: if the low 16 bits are abcd, they become 4bcd.
  high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // The variant takes the top two bits, forced to binary 10, so the fourth group starts with 8, 9,
  // a or b. For example, a top byte of ff becomes bf.
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFull);
}

// Member names here must match those ReadReference looks up, or saved profiles would not be found
// on the next load.
SaveValue ReferenceRecord(const SaveStorageReference& reference) {
  ObjectPtr record = SaveGraph::MakeRecord(SaveClasses::SaveStorageReference);
  record->Add("DisplayName", TypeInfo::OfString(), reference.DisplayName)
      .Add("FileName", TypeInfo::OfString(), reference.FileName);
  return record;
}

// A stored reference: nothing for a null element or one without a display name.
std::optional<SaveStorageReference> ReadReference(const SaveValue& value) {
  // Elements of another kind are turned away here, before std::get, which would throw on a value
  // that holds no ObjectPtr.
  if (!SaveGraph::IsRecord(value, SaveClasses::SaveStorageReference)) return std::nullopt;
  const auto& record = *std::get<ObjectPtr>(value);
  const SaveValue* displayName = record.Find("DisplayName");
  const auto* name = displayName ? std::get_if<std::string>(displayName) : nullptr;
  if (!name) return std::nullopt;
  SaveStorageReference reference{*name, {}};
  // A missing file name does not reject the profile; it stays empty, because the display name
  // alone locates the stored table.
  if (const SaveValue* fileName = record.Find("FileName")) reference.FileName = SaveGraph::As<std::string>(*fileName, {});
  return reference;
}

// What a stored value is, for a log line: its .NET type as the table holds it.
std::string Describe(const SaveValue& value) {
  if (Codec::Nrbf::IsNull(value)) return "null";
  if (std::holds_alternative<std::string>(value)) return "a System.String";
  if (const auto* object = std::get_if<ObjectPtr>(&value)) return "a " + (*object)->ClassName();
  if (const auto* array = std::get_if<SaveRecordArray>(&value)) {
    // An array is described by its declared element type, so an empty one can be described too.
    const TypeInfo& element = (*array)->ElementType;
    using Codec::Nrbf::BinaryType;
    if (element.Kind == BinaryType::Class || element.Kind == BinaryType::SystemClass)
      return "an array of " + element.ClassName;
    if (element.Kind == BinaryType::String) return "an array of System.String";
    if (element.Kind == BinaryType::Primitive) return "an array of primitives";
    return "an array of System.Object";
  }
  // By primitive type code.
  static constexpr std::string_view Primitives[] = {"",        "Boolean",  "Byte",   "Char",   "",      "Decimal",
                                                    "Double",  "Int16",    "Int32",  "Int64",  "SByte", "Single",
                                                    "TimeSpan", "DateTime", "UInt16", "UInt32", "UInt64"};
  auto primitive = Codec::Nrbf::PrimitiveTypeOf(value);
  if (!primitive) throw std::logic_error("Code should not be reached");
  // The code itself is the index: 8 gives "a System.Int32". The blank entries at 0 and 4 keep the
  // later names at their codes.
  return fmt::format("a System.{}", Primitives[static_cast<size_t>(*primitive)]);
}

}  // namespace

// Load runs in the body, once all members exist, because it logs, reads the preferences and fills
// the profile list.
PlayerPrefsSaveManager::PlayerPrefsSaveManager(Settings settings, DI::SignalBus& signalBus,
                                               Storage::IPlayerPrefs& prefs, Engine::ILog& log)
    : _settings(std::move(settings)), _signalBus(signalBus), _prefs(prefs), _log(log) {
  Load();
}

// Destruction does not save; Dispose does.
PlayerPrefsSaveManager::~PlayerPrefsSaveManager() = default;

void PlayerPrefsSaveManager::Load() {
  _log.Info("Storage: " + _settings.PreferenceName);
  // The common storage must come first: the profile list and the active id are both looked up in
  // it.
  _common = _prefs.Has(_settings.PreferenceName) ? ReadStorage(_settings.PreferenceName)
                                                  : std::make_unique<PlayerPrefsSaveStorage>();

  const auto& data = _common->Data();
  auto list = data.find(ReferenceListKey);
  // Three cases follow: no list, a value of another type, and a proper list. The first two both
  // lead to the default profile, but only the second logs a warning.
  const bool listed = list != data.end() && SaveGraph::IsRecordArray(list->second, SaveClasses::SaveStorageReference);
  if (list != data.end() && !listed) {
    // The profiles' tables are all still there, only unlisted; CreateStorage keeps one aside
    // before a new profile of its name would save over it.
    _log.WarningF("Storage: \"{0}\" in the common storage holds {1}, not a list of profiles; the profiles it listed "
                  "are not loaded, their tables stay stored",
                  ReferenceListKey, Describe(list->second));
  }
  if (listed) {
    // A proper list with no usable element adds no profile, and the default one is not made
    // either; the manager then has no active storage.
    for (const SaveValue& item : std::get<SaveRecordArray>(list->second)->Items) {
      std::optional<SaveStorageReference> reference = ReadReference(item);
      if (!reference) continue;
      // Checked before reading, because a profile with such a name would save its table over the
      // common storage or the other data on the next Save.
      if (IsSystemPreference(reference->DisplayName)) {
        _log.WarningF("Storage: the listed profile \"{0}\" is dropped: that preference holds other data",
                      reference->DisplayName);
        continue;
      }
      // A listed profile whose preference went is gone with it.
      if (!_prefs.Has(reference->DisplayName)) continue;
      // Read in a statement of its own because the next line moves the display name away; as an
      // argument there, it could run after the move.
      auto storage = ReadStorage(reference->DisplayName);
      AddProfile(std::move(reference->DisplayName), std::move(reference->FileName), std::move(storage));
    }
  } else {
    // The first run, or a common storage that lost its list: a "Player" preference that is already
    // there is that player's progress, not something to save an empty storage over.
    std::string name(DefaultProfileName);
    auto storage = _prefs.Has(name) ? ReadStorage(name) : std::make_unique<PlayerPrefsSaveStorage>();
    AddProfile(std::move(name), std::string(DefaultProfileFileName), std::move(storage));
  }

  auto active = data.find(ActiveStorageIdKey);
  // The pointer refers to the string inside the common table, which stays unchanged for the rest
  // of Load. A value that is not a string counts as no id.
  const std::string* activeId = active == data.end() ? nullptr : std::get_if<std::string>(&active->second);
  Profile* chosen = activeId ? FindFirst([activeId](const SaveStorageReference& r) { return r.FileName == *activeId; })
                             : nullptr;
  // An id that matches no loaded profile, for instance because its preference is gone, falls back
  // to the first profile in order.
  if (chosen)
    Activate(chosen);
  else
    ActivateFirst();
}

// Parsing failures do not leave this method: each path yields a storage, so one damaged profile
// does not stop the others from loading.
std::unique_ptr<PlayerPrefsSaveStorage> PlayerPrefsSaveManager::ReadStorage(const std::string& preference) {
  std::string text = _prefs.GetString(preference);
  if (text.empty()) return std::make_unique<PlayerPrefsSaveStorage>();
  try {
    SaveTableFormat::ReadTable read = SaveTableFormat::FromText(text);
    // The version read with the table goes into the storage along with its data.
    return std::make_unique<PlayerPrefsSaveStorage>(std::move(read.Data), read.Version);
  } catch (const std::exception& error) {
    // The copy has to be made now, since the next Save writes the new, empty table under the
    // original name.
    std::string backup = KeepAside(preference, text, BackupInfix);
    _log.WarningF("Storage: the preference \"{0}\" could not be read ({1}); it starts empty, its text is kept as \"{2}\"",
                  preference, error.what(), backup);
    return std::make_unique<PlayerPrefsSaveStorage>();
  }
}

std::string PlayerPrefsSaveManager::KeepAside(const std::string& preference, const std::string& text,
                                              std::string_view infix) {
  // Tries "data~unreadable", then "data~unreadable-2", "data~unreadable-3" and so on, until a name
  // is free or already holds the same text. Reusing an equal copy keeps repeated loads of the same
  // damaged text from piling up duplicates.
  for (int n = 1;; ++n) {
    std::string name = n == 1 ? fmt::format("{}{}", preference, infix) : fmt::format("{}{}-{}", preference, infix, n);
    if (!_prefs.Has(name)) {
      _prefs.SetString(name, text);
      return name;
    }
    // An earlier run already kept this very text.
    if (_prefs.GetString(name) == text) return name;
  }
}

bool PlayerPrefsSaveManager::IsSystemPreference(const std::string& name) const {
  if (name == _settings.PreferenceName) return true;
  for (std::string_view other : OtherPreferenceNames) {
    if (name == other) return true;
  }
  return false;
}

bool PlayerPrefsSaveManager::IsListed(const std::string& displayName) const {
  for (const auto& profile : _profiles) {
    // The check for an empty place must come first, since a removed profile has no reference to
    // compare.
    if (profile && profile->Reference->DisplayName == displayName) return true;
  }
  return false;
}

bool PlayerPrefsSaveManager::IsOtherPreference(const std::string& displayName) const {
  if (IsSystemPreference(displayName)) return true;
  // A free name is available, and so is one that a present profile uses: the text stored there is
  // that profile's own table.
  if (!_prefs.Has(displayName) || IsListed(displayName)) return false;
  // Outside the profiles only a table may become a profile's (once kept aside); anything else under
  // that name (a kept unreadable text, another service's value) is someone's data.
  try {
    // Only whether parsing throws matters here; the table itself is discarded.
    SaveTableFormat::FromText(_prefs.GetString(displayName));
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

// Takes ownership of the storage and does not make the profile active.
SaveStorageReferencePtr PlayerPrefsSaveManager::AddProfile(std::string displayName, std::string fileName,
                                                           std::unique_ptr<PlayerPrefsSaveStorage> storage) {
  auto reference = std::make_shared<const SaveStorageReference>(
      SaveStorageReference{std::move(displayName), std::move(fileName)});
  // The reference is copied, not moved, because it is also the return value.
  Profile profile{reference, std::move(storage)};
  if (!_emptyPlaces.empty()) {
    // Last emptied, first filled: after places 1 and 3 are removed in that order, the next profile
    // goes to 3, the one after it to 1, and a third to the end.
    size_t place = _emptyPlaces.back();
    _emptyPlaces.pop_back();
    _profiles[place] = std::move(profile);
  } else {
    // Growth may move the Profile objects, but their storages are separate heap objects, so
    // _activeStorage stays valid.
    _profiles.emplace_back(std::move(profile));
  }
  return reference;
}

// The result points into _profiles, so use it before a profile is added or removed. Null means no
// match.
PlayerPrefsSaveManager::Profile* PlayerPrefsSaveManager::FindFirst(const Match& match) {
  for (auto& profile : _profiles) {
    if (profile && match(*profile->Reference)) return &*profile;
  }
  return nullptr;
}

// Both fields change together, so the reference and storage describe the same profile; null clears
// both. The storage stays owned by the profile.
void PlayerPrefsSaveManager::Activate(const Profile* profile) {
  _activeReference = profile ? profile->Reference : nullptr;
  _activeStorage = profile ? profile->Storage.get() : nullptr;
}

// The match accepts any profile, so this picks the lowest occupied place; with none left, nothing
// is active.
void PlayerPrefsSaveManager::ActivateFirst() { Activate(FindFirst([](const SaveStorageReference&) { return true; })); }

SaveStorageReferencePtr PlayerPrefsSaveManager::CreateStorage(const std::string& displayName) {
  return CreateStorage(displayName, NewGuid());
}

// Returns null when the name is refused, so callers must check. A new profile is not activated,
// and its own table is first written by the next Save.
SaveStorageReferencePtr PlayerPrefsSaveManager::CreateStorage(const std::string& displayName,
                                                              const std::string& fileName) {
  // Must precede the copy below: data that is not a profile table is refused, not moved aside.
  if (IsOtherPreference(displayName)) {
    _log.WarningF("Storage: no profile named \"{0}\" was made: the preferences keep other data under that name",
                  displayName);
    return nullptr;
  }
  // A table under this name that no profile lists (a removed profile's, or one a lost list left
  // behind) would be written over by the new profile's first save.
  if (!IsListed(displayName) && !_prefs.GetString(displayName).empty()) {
    std::string kept = KeepAside(displayName, _prefs.GetString(displayName), UnlistedInfix);
    _log.WarningF("Storage: the preference \"{0}\" holds a table that no profile lists; it is kept as \"{1}\", and "
                  "the new profile \"{0}\" starts empty",
                  displayName, kept);
  }
  return AddProfile(displayName, fileName, std::make_unique<PlayerPrefsSaveStorage>());
}

// Removes one profile at most and does nothing without a match. The preference itself is
// untouched, so the table stays stored but drops out of the list on the next Save.
void PlayerPrefsSaveManager::Remove(const Match& match, bool byFileName) {
  for (size_t place = 0; place < _profiles.size(); ++place) {
    auto& profile = _profiles[place];
    if (!profile || !match(*profile->Reference)) continue;
    // Holds the reference past the reset, since its names are still needed for the comparison with
    // the active profile.
    SaveStorageReferencePtr removed = profile->Reference;
    // Must come before the reset, which would otherwise destroy the storage while callers or
    // _activeStorage still point to it.
    _removedStorages.push_back(std::move(profile->Storage));
    profile.reset();
    // The place is recorded, not erased, so the other profiles keep their order.
    _emptyPlaces.push_back(place);
    // Compares names, not identity. If A and B share a file name and B is active, removing by that
    // name takes out A, yet the active choice is still reset to the first remaining profile.
    if (_activeReference && (byFileName ? _activeReference->FileName == removed->FileName
                                        : _activeReference->DisplayName == removed->DisplayName)) {
      Activate(nullptr);
      ActivateFirst();
    }
    // Later profiles that also match stay.
    return;
  }
}

void PlayerPrefsSaveManager::RemoveStorage(std::string_view fileName) {
  Remove([fileName](const SaveStorageReference& r) { return r.FileName == fileName; }, true);
}

void PlayerPrefsSaveManager::RemoveStorageToDisplayName(std::string_view displayName) {
  Remove([displayName](const SaveStorageReference& r) { return r.DisplayName == displayName; }, false);
}

// An unknown file name leaves the active profile as it was.
void PlayerPrefsSaveManager::SetActiveStorage(std::string_view fileName) {
  if (Profile* profile = FindFirst([fileName](const SaveStorageReference& r) { return r.FileName == fileName; }))
    Activate(profile);
}

// Takes the first profile with this display name; without a match the active one stays.
void PlayerPrefsSaveManager::SetActiveStorageToName(std::string_view displayName) {
  if (Profile* profile =
          FindFirst([displayName](const SaveStorageReference& r) { return r.DisplayName == displayName; }))
    Activate(profile);
}

std::vector<SaveStorageReferencePtr> PlayerPrefsSaveManager::GetAvailableStorageReferences() const {
  // The result follows place order, so a new profile that filled a gap appears there and not at
  // the end.
  std::vector<SaveStorageReferencePtr> references;
  for (const auto& profile : _profiles) {
    if (profile) references.push_back(profile->Reference);
  }
  return references;
}

ISaveStorage* PlayerPrefsSaveManager::GetByNameStorageReferences(std::string_view name) {
  ISaveStorage* found = nullptr;
  for (auto& profile : _profiles) {
    // There is no early exit, so the last profile of that name wins, while selecting by name takes
    // the first.
    if (profile && profile->Reference->DisplayName == name) found = profile->Storage.get();
  }
  return found;
}

// Null when no profile is active, and not owned by the caller.
ISaveStorage* PlayerPrefsSaveManager::GetActiveStorage() { return _activeStorage; }

SaveStorageReferencePtr PlayerPrefsSaveManager::GetActiveStorageReference() const { return _activeReference; }

ISaveStorage& PlayerPrefsSaveManager::GetCommonStorage() { return *_common; }

void PlayerPrefsSaveManager::Save() {
  // Fired before any table becomes text, so what handlers put into the storages during the call is
  // part of this save. The second pointer is null when no profile is active.
  _signalBus.Fire(Signals::SaveSignal{_common.get(), _activeStorage});

  std::vector<SaveValue> references;
  for (const auto& profile : _profiles) {
    if (profile) references.push_back(ReferenceRecord(*profile->Reference));
  }
  // Replaces whatever the key held, including a value that Load did not accept as a list.
  _common->Set(std::string(ReferenceListKey),
               SaveGraph::MakeRecordArray(SaveClasses::SaveStorageReference, std::move(references)));
  _common->Set(std::string(ActiveStorageIdKey), _activeReference ? _activeReference->FileName : std::string());

  for (const auto& profile : _profiles) {
    if (profile) WriteStorage(profile->Reference->DisplayName, *profile->Storage);
  }
  // The list and active id must already be set in the common storage, as this call turns it into
  // text.
  WriteStorage(_settings.PreferenceName, *_common);
  // A copy of the game that does not own the preferences said so once, when it opened them.
  if (!_prefs.Save() && !_prefs.IsReadOnly())
    _log.Warning("Storage: the preferences were not written; the next save tries again");
}

void PlayerPrefsSaveManager::WriteStorage(const std::string& preference, const FileSaveStorage& storage) {
  try {
    // The text is complete before SetString is called, so a failed conversion leaves the stored
    // text alone, and Save goes on with the remaining tables.
    _prefs.SetString(preference, SaveTableFormat::ToText(storage));
  } catch (const std::exception& error) {
    // A record a manager built wrongly: keep what was stored before rather than lose the profile.
    _log.ErrorF("Storage: the preference \"{0}\" was not written: {1}", preference, error.what());
  }
}

// Nothing is left to do, because the constructor has already loaded everything.
void PlayerPrefsSaveManager::Initialize() {}

void PlayerPrefsSaveManager::Dispose() { Save(); }

}  // namespace Game::Managers::SaveManager::PlayerPrefsManager
