/*
 * Keeps each profile's cabinet purchases in memory and mirrors them to the save storage as a
 * record graph. ToRecord and FromRecord convert between the two forms, Store writes everything
 * back, and FollowProfile swaps the settings when another profile becomes active. The star balance
 * is not saved: it is computed from won stars and paid prices, then cached in _starBalance. A
 * purchase is checked by TryBuy and carried out by UnlockItem, which does not check the balance
 * itself.
 */
#include "rules/CabinetManager/CabinetManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>

#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/CabinetManager/ICabinetItemButton.h"
#include "rules/CabinetManager/Signals/CabinetSignals.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveClasses.h"
#include "services/SaveManager/SaveGraph.h"

namespace Game::Managers::Cabinet {

namespace {

using Codec::Nrbf::Object;
using Codec::Nrbf::ObjectPtr;
using Codec::Nrbf::PrimitiveType;
using Codec::Nrbf::TypeInfo;
using Codec::Nrbf::Value;
using SaveManager::SaveClasses;
using SaveManager::SaveGraph;

constexpr std::string_view ProfileInfoClass = "Game.Managers.Cabinet.ProfileInfo";
constexpr std::string_view ObjectInfoClass = "Game.Managers.Cabinet.CabinetObjectInfo";

// Gives null both for a value of another type and for an empty object pointer, so callers need a
// single check.
const Object* ObjectOf(const Value& value) {
  const auto* object = std::get_if<ObjectPtr>(&value);
  return object && *object ? object->get() : nullptr;
}
// The stored type must be exactly T; a missing member or a number of another width gives the
// fallback.
template <typename T>
T Field(const Object& object, std::string_view name, T fallback) {
  const Value* value = object.Find(name);
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  return typed ? *typed : fallback;
}

// Builds the graph from the inside out, because an outer member's type needs the class name of the
// inner map or list.
SaveManager::SaveRecord ToRecord(const CabinetManager::Settings& settings) {
  std::vector<SaveManager::SaveValue> profiles;
  for (const auto& profile : settings.CabinetData) {
    std::vector<SaveGraph::Pair> items;
    for (const auto& [id, info] : profile.CabinetData) {
      ObjectPtr record = SaveGraph::MakeRecord(ObjectInfoClass);
      record->Add("Name", TypeInfo::OfString(), info.Name)
          .Add("IsOpen", TypeInfo::OfPrimitive(PrimitiveType::Boolean), info.IsOpen)
          .Add("Price", TypeInfo::OfPrimitive(PrimitiveType::Int32), info.Price);
      items.emplace_back(id, std::move(record));
    }
    // Taken before the call: argument order is unspecified, so size() beside std::move(items)
    // could see an emptied vector.
    const auto count = static_cast<int32_t>(items.size());
    SaveManager::SaveRecord map = SaveGraph::MakeDictionary(
        SaveGraph::CorlibArgument("System.String"), SaveGraph::GameArgument(ObjectInfoClass), TypeInfo::OfString(),
        TypeInfo::OfClass(std::string(ObjectInfoClass), std::string(SaveClasses::Library)), std::move(items), count);
    SaveManager::SaveRecord entry = SaveGraph::MakeRecord(ProfileInfoClass);
    entry->Add("ProfileName", TypeInfo::OfString(), profile.ProfileName)
        .Add("CabinetData", TypeInfo::OfSystemClass(map->ClassName()), map);
    profiles.emplace_back(std::move(entry));
  }
  const auto count = static_cast<int32_t>(profiles.size());
  SaveManager::SaveRecord list = SaveGraph::MakeRecordList(ProfileInfoClass, std::move(profiles), count);
  SaveManager::SaveRecord record = SaveGraph::MakeRecord(SaveClasses::CabinetManagerSettings);
  record->Add("CabinetData", TypeInfo::OfSystemClass(list->ClassName()), list);
  return record;
}

// Reads leniently. Without a record or list the settings are empty, an entry that is not an object
// is skipped alone, and a profile without a map has no items. An item lacking members takes its
// key as name, counts as closed and has price 0.
CabinetManager::Settings FromRecord(const SaveManager::SaveRecord& record) {
  CabinetManager::Settings settings;
  if (!record || record->MemberCount() == 0) return settings;
  const Value* list = record->Find("CabinetData");
  std::optional<std::vector<Value>> items = list ? SaveGraph::ReadList(*list) : std::nullopt;
  if (!items) return settings;
  for (const Value& item : *items) {
    const Object* entry = ObjectOf(item);
    if (!entry) continue;
    CabinetManager::ProfileInfo profile;
    profile.ProfileName = Field<std::string>(*entry, "ProfileName", "");
    if (const Value* map = entry->Find("CabinetData"))
      if (auto pairs = SaveGraph::ReadDictionary(*map))
        for (const auto& [key, value] : *pairs) {
          const auto* id = std::get_if<std::string>(&key);
          const Object* info = ObjectOf(value);
          if (id && info)
            profile.CabinetData.emplace(*id, CabinetManager::CabinetObjectInfo{Field<std::string>(*info, "Name", *id),
                                                                               Field<bool>(*info, "IsOpen", false),
                                                                               Field<int32_t>(*info, "Price", 0)});
        }
    settings.CabinetData.push_back(std::move(profile));
  }
  return settings;
}

}  // namespace

CabinetManager::CabinetManager(DI::SignalBus& signalBus, SaveManager::ISaveManager& saveManager,
                               const GameManager::IGameSettingsProvider& gameSettings,
                               LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                               std::vector<CabinetItemSettings> itemSettings, Engine::ILog& log)
    : _signalBus(signalBus),
      _profile(saveManager),
      _gameSettings(gameSettings),
      _levelCompletedManager(levelCompletedManager),
      _itemSettings(std::move(itemSettings)),
      _log(log) {
  // The records are loaded before the balance is computed below, since GetStarBalance subtracts
  // the prices found in them.
  SaveManager::ISaveStorage* storage = _profile.Bind();
  if (storage) _settings = FromRecord(storage->GetCabinetSettings());
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) {
        if (signal.NewGameState != GameManager::GameState::Cabinet) return;
        FollowProfile();
        // The list holds pointers it does not own, so each visit starts empty. Buttons announced
        // before this signal is handled are dropped.
        _buttonsList.clear();
        _starBalance = GetStarBalance();
      });
  _itemCreated = _signalBus.Subscribe<CabinetSignals::CabinetItemCreatedSignal>(
      [this](const CabinetSignals::CabinetItemCreatedSignal& signal) {
        // A null button is ignored, and one announced twice is listed once.
        if (signal.Button && std::find(_buttonsList.begin(), _buttonsList.end(), signal.Button) == _buttonsList.end())
          _buttonsList.push_back(signal.Button);
      });
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] {
    FollowProfile();
    _starBalance = GetStarBalance();
  });
  _starBalance = GetStarBalance();
}

CabinetManager::~CabinetManager() = default;

// Does nothing while the bound profile is still the active one.
void CabinetManager::FollowProfile() {
  if (_isDisposed || !_profile.IsSwitched()) return;
  // Must come before Bind: _profile still refers to the storage the records came from, and storing
  // later would write them into the new profile.
  Store();
  SaveManager::ISaveStorage* storage = _profile.Bind();
  _settings = storage ? FromRecord(storage->GetCabinetSettings()) : Settings{};
}

// The flag is set first, so a second call returns at once and FollowProfile no longer swaps the
// settings. The last Store runs after the subscriptions are released.
void CabinetManager::Dispose() {
  if (_isDisposed) return;
  _isDisposed = true;
  _gameStateChanged = {};
  _itemCreated = {};
  _profileSwitched = {};
  Store();
}

// Writes the entries of all profiles held, not just the changed one; without a storage nothing is
// written.
void CabinetManager::Store() {
  if (SaveManager::ISaveStorage* storage = _profile.Get()) storage->SetCabinetSettings(ToRecord(_settings));
}

// Finds the entry by display name, or makes an empty one that reaches the save only with the next
// Store. The reference points into a vector, so adding another profile or replacing _settings
// invalidates it.
CabinetManager::ProfileInfo& CabinetManager::Profile() {
  const std::string name = _profile.DisplayName();
  for (ProfileInfo& profile : _settings.CabinetData)
    if (profile.ProfileName == name) return profile;
  ProfileInfo& made = _settings.CabinetData.emplace_back();
  made.ProfileName = name;
  return made;
}

// Merely asking about an unknown item creates its closed record at price 0 and saves it, so
// IsUnlocked and TryBuy can write to the storage too. A known item keeps its record untouched.
CabinetManager::CabinetObjectInfo& CabinetManager::Record(const std::string& item) {
  ProfileInfo& profile = Profile();
  auto [entry, added] = profile.CabinetData.emplace(item, CabinetObjectInfo{item, false, 0});
  if (added) Store();
  return entry->second;
}

int32_t CabinetManager::ReadPrice(const std::string& item, const std::string& price) {
  int32_t value = 0;
  const char* end = price.data() + price.size();
  auto [rest, error] = std::from_chars(price.data(), end, value);
  // The whole text must be a number that fits: "12" gives 12, while "", " 12", "12 stars" and
  // "3000000000" throw.
  if (error != std::errc() || rest != end)
    throw std::invalid_argument("The price \"" + price + "\" of the cabinet item \"" + item + "\" is not a number");
  return value;
}

int32_t CabinetManager::GetItemPrice(const std::string& item) const {
  for (const CabinetItemSettings& settings : _itemSettings)
    if (settings.Id == item) return settings.Price;
  return 0;
}

bool CabinetManager::IsUnlocked(const std::string& name) { return Record(name).IsOpen; }

bool CabinetManager::TryBuy(const std::string& item, const std::string& price) {
  int32_t value = 0;
  try {
    value = ReadPrice(item, price);
  } catch (const std::invalid_argument& e) {
    // A price the item cannot be bought at: the purchase is refused, nothing recorded.
    _log.Warning(e.what());
    return false;
  }
  // Called for its side effect: the item gets a saved record even when the stars fall short.
  Record(item);
  // Uses the cached balance: 5 stars cover a price of 5 but not 6. No stars are taken here.
  return _starBalance >= value;
}

void CabinetManager::UnlockItem(const std::string& key, const std::string& price) {
  // Parsed before the record is touched, so a bad price throws with nothing changed.
  const int32_t value = ReadPrice(key, price);
  CabinetObjectInfo& record = Record(key);
  record.Price = value;
  record.IsOpen = true;
  Store();
  for (ICabinetItemButton* button : _buttonsList)
    if (button->GetName() == key) {
      _signalBus.Fire(CabinetSignals::CabinetStartFxSignal{button->GetEffectPosition()});
      break;
    }
  // Emptied, and the balance renewed, before the unlock signal fires: buttons announced in answer
  // to it land in a fresh list, and the cached balance already counts this purchase.
  _buttonsList.clear();
  _starBalance = GetStarBalance();
  _signalBus.Fire(CabinetSignals::CabinetObjectUnlockSignal{});
}

// Sums the prices recorded at purchase, so a later change of an authored price does not alter what
// was spent.
int32_t CabinetManager::GetSpendStars() {
  int32_t spent = 0;
  for (const auto& [id, info] : Profile().CabinetData)
    if (info.IsOpen) spent += info.Price;
  return spent;
}

// With 20 stars won and open items bought for 5 and 8, the balance is 7.
int32_t CabinetManager::GetStarBalance() {
  const auto& settings = _gameSettings.GetGameSettings();
  const int32_t last = std::max(settings.MaxLevel, settings.LastBonusLevel);
  const std::string name = _profile.DisplayName();
  int32_t stars = 0;
  // The range runs one past the higher limit: with MaxLevel 50 and LastBonusLevel 60 it covers 0
  // to 61. Levels not completed add nothing.
  for (int32_t level = 0; level <= last + 1; ++level)
    if (_levelCompletedManager.CheckCompliteLevel(name, level)) stars += _levelCompletedManager.IsLevelGetStar(name, level);
  return stars - GetSpendStars();
}

}  // namespace Game::Managers::Cabinet
