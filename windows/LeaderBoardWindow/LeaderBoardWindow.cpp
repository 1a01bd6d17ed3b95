/*
 * Shows a paged score table that mixes the local profiles with made-up players: page 0 is the
 * general rating and page p is level p - 1. Opening or turning a page goes through PageController,
 * which fetches the level's settings when needed, and then UpdatePage, which gathers, orders and
 * prints the rows. The current page, the game settings and the last fetched level settings are
 * shared by these steps. Visibility is a fade of the whole group and of the table, while the
 * interactable flag says whether the window counts as open.
 */
#include "windows/LeaderBoardWindow/LeaderBoardWindow.h"

#include <fmt/format.h>

#include <algorithm>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Configuration/GameVersion.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "windows/WinWindow/ResultTexts.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::LeaderBoardWindow {

using Managers::GamepadInputManager::PlayerActionTypes;
using ProfileInfo = Managers::LevelCompletedManager::LevelCompletedManager::ProfileInfo;

// A local profile as gathered for one page. ShowTable finds it again by name to print its time;
// Info is empty when the completed-level manager has nothing for that name.
struct LeaderBoardWindow::LocalRecord {
  std::string Name;
  std::optional<ProfileInfo> Info;
};

LeaderBoardWindow::LeaderBoardWindow() = default;
LeaderBoardWindow::~LeaderBoardWindow() = default;

void LeaderBoardWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _saveManager = &c.SaveManager;
  _localizationSystem = &c.Localization;
  _levelSettingsProvider = &c.LevelSettings;
  _levelCompletedManager = &c.LevelCompleted;
  _gamepadIcon = c.Gamepad;
  _version = &c.Version;
  _tweens = &c.Tweens;
  // This token lives exactly as long as the window holds it, so a callback with a weak reference
  // can tell whether the window still exists.
  _alive = std::make_shared<LeaderBoardWindow*>(this);
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Time);
  _cancelButton = &_common->Require<::UI::Button>("Panel/CancelButton", "Button");
  _roolLeftButton = &_common->Require<::UI::Button>("Panel/LeftButton", "Button");
  _rootRightButton = &_common->Require<::UI::Button>("Panel/RightButton", "Button");
  _headerLeaderBoard = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _description = &_common->Require<::UI::Text>("Panel/Description", "Text");
  _textCanvasGroup = &_common->Require<::UI::CanvasGroup>("Panel/Table", "CanvasGroup");
  _headerProfile = &_common->Require<::UI::Text>("Panel/Table/ProfileHeader", "Text");
  _headerScore = &_common->Require<::UI::Text>("Panel/Table/ScoreHeader", "Text");
  _headerTime = &_common->Require<::UI::Text>("Panel/Table/TimeHeader", "Text");
  // Row k is found under "Panel/Table/Row0/", "Panel/Table/Row1/" and so on, and each row must
  // have all three texts.
  for (int k = 0; k < RowCount; ++k) {
    const std::string row = "Panel/Table/Row" + std::to_string(k) + "/";
    _profileColumn[k] = &_common->Require<::UI::Text>(row + "Profile", "Text");
    _scoreColumn[k] = &_common->Require<::UI::Text>(row + "Score", "Text");
    _timeColumn[k] = &_common->Require<::UI::Text>(row + "Time", "Text");
  }
  _common->AddButton(*_cancelButton, [this] { _windowManager->Hide(*this); });
  _common->AddButton(*_roolLeftButton, [this] { RoolLeftClick(); });
  _common->AddButton(*_rootRightButton, [this] { RoolRightClick(); });
  _common->Register(c.Windows, *this);
  _fakeData = std::make_unique<FakeData>(c.Localization, c.LevelSettings);
  // The settings are read once, here; the number of pages and the level numbering both rest on
  // them.
  _gameSettings = c.GameSettings.GetGameSettings();
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
}

// Hide also clears the interactable flag, so IsShowing is false from the start. The headers set
// here stay fixed, while the description is rewritten with each page.
void LeaderBoardWindow::Initialize() {
  GetGameObject().SetActive(false);
  Hide();
  auto& loc = *_localizationSystem;
  _headerLeaderBoard->SetText(loc._("ui.leaderboard.header"));
  _headerProfile->SetText(loc._("ui.mainmenu.profiles"));
  _headerScore->SetText(loc._("ui.leaderboard.score"));
  _description->SetText(loc._("ui.leaderboard.general_rating"));
}

::UI::CanvasGroup& LeaderBoardWindow::Group() const { return _common->Group(); }

void LeaderBoardWindow::FireInputWindows(bool open) { _common->Bus().Fire(Signals::InputWindowsSignal{open}); }

void LeaderBoardWindow::Show(const std::vector<std::any>& args) {
  // The argument's Level is used directly as a page number, so 0 means the general rating and 1
  // means level 0.
  const auto* params = args.empty() ? nullptr : std::any_cast<LeaderBoardWindowParams>(&args.front());
  // A page outside the book opens the general rating, as no argument does.
  _pageCounter = params && params->Level >= 0 && params->Level <= LastPage() ? params->Level : 0;
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_cancelButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_roolLeftButton, PlayerActionTypes::LeftBumper);
    _gamepadIcon->GetGamepadIconImage(*_rootRightButton, PlayerActionTypes::RightBumper);
  }
  GetGameObject().SetActive(true);
  ::UI::CanvasGroup& group = _common->Group();
  // Setting this at once makes IsShowing true while the window is still fading in.
  group.SetInteractable(true);
  // Fades left over from an earlier Show or Hide are finished first, so that two of them do not
  // drive the same alpha in opposite directions.
  _tweens->Complete(*_textCanvasGroup, false);
  _common->CompleteTweens();
  Tween::ToFloat(*_tweens, *_textCanvasGroup, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f,
                 FadeSeconds);
  // It takes the Reject key and the rays only once it has faded in.
  Tween::ToFloat(*_tweens, group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 1.0f, FadeSeconds)
      .OnComplete([&group] { group.SetBlocksRaycasts(true); });
  // The table is requested only after the page number is set, because the time header and the
  // description are taken from it.
  PageController(_pageCounter);
  FireInputWindows(true);
}

void LeaderBoardWindow::Hide() {
  ::UI::CanvasGroup& group = _common->Group();
  _tweens->Complete(*_textCanvasGroup, false);
  _common->CompleteGroupTweens();
  // Input is cut off before the fade begins, so the buttons do not react while the window is
  // disappearing.
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  Tween::ToFloat(*_tweens, *_textCanvasGroup, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f,
                 TextFadeOutSeconds);
  // The object is switched off only at the end of the fade; switching it off earlier would make
  // the window vanish at once.
  Engine::GameObject* root = &GetGameObject();
  Tween::ToFloat(*_tweens, group, &::UI::CanvasGroup::Alpha, &::UI::CanvasGroup::SetAlpha, 0.0f, FadeSeconds)
      .OnComplete([root] { root->SetActive(false); });
  // In play the windows below still hold the input.
  auto* storage = _saveManager->GetActiveStorage();
  if (!storage || storage->GetLastGameState() != Managers::GameManager::GameState::Gameplay) FireInputWindows(false);
}

// This reads the interactable flag and not the object's active state, so the answer is already
// false during the fade-out.
bool LeaderBoardWindow::IsShowing() const { return _common && _common->Group().Interactable(); }

// With a highest level of 40 the last page is 41, because page 0 is taken by the general rating.
int LeaderBoardWindow::LastPage() const {
  // Page p shows level p - 1. The first edition ends with its bonus levels; the others go on to the
  // highest level.
  if (_version && _version->BuildType == Configuration::GameBuildType::Dalvo) return _gameSettings.LastBonusLevel + 1;
  return _gameSettings.MaxLevel + 1;
}

// The page is not checked here; the callers keep it between 0 and LastPage.
void LeaderBoardWindow::GoTo(int page) {
  _pageCounter = page;
  PageController(_pageCounter);
}

// Paging is circular: right from the last page leads to page 0, and left from page 0 leads to the
// last page.
void LeaderBoardWindow::RoolRightClick() { GoTo(_pageCounter < LastPage() ? _pageCounter + 1 : 0); }

void LeaderBoardWindow::RoolLeftClick() { GoTo(_pageCounter > 0 ? _pageCounter - 1 : LastPage()); }

// The general rating needs no level settings and is drawn at once. Other pages are drawn from the
// provider's callback, which may come later.
void LeaderBoardWindow::PageController(int pageNumber) {
  if (pageNumber == 0) {
    UpdatePage(0);
    return;
  }
  std::weak_ptr<LeaderBoardWindow*> alive = _alive;
  _levelSettingsProvider->GetLevelSettings(
      pageNumber - 1, [alive, pageNumber](std::shared_ptr<Managers::LevelSettingsManager::LevelSettings> settings) {
        // If the window is gone by the time the settings arrive, the token has expired and the
        // answer is dropped.
        auto self = alive.lock();
        if (!self) return;
        (*self)->_levelSettings = std::move(settings);
        (*self)->UpdatePage(pageNumber);
      });
}

// Profiles are gathered first, made-up players are added after them, and the result is ordered and
// printed. Entries hold what can appear in the table, while records hold the profiles for looking
// up times.
void LeaderBoardWindow::UpdatePage(int pageNumber) {
  ClearTable();
  TimeHeader(_pageCounter);
  // The profiles in the save manager's order, each once; a name listed twice keeps its first entry.
  std::vector<LeaderBoardEntry> entries;
  std::vector<LocalRecord> records;
  // Only entries are searched, so a profile left out for having no points does not keep out a
  // made-up player of the same name.
  auto listed = [&entries](const std::string& name) {
    return std::any_of(entries.begin(), entries.end(), [&name](const LeaderBoardEntry& e) { return e.first == name; });
  };
  for (const auto& reference : _saveManager->GetAvailableStorageReferences()) {
    if (!reference) continue;
    const std::string& name = reference->DisplayName;
    if (listed(name)) continue;
    LocalRecord record{name, _levelCompletedManager->GetProfileInfo(name)};
    int score = 0;
    if (pageNumber == 0) {
      if (record.Info) score = _levelCompletedManager->GetAllProfileScore(name);
    } else if (record.Info) {
      // Profile data is keyed by level, hence the page number less one; a level without a record
      // leaves the score at 0.
      auto level = record.Info->ProfileData.find(pageNumber - 1);
      if (level != record.Info->ProfileData.end()) score = level->second.Score;
    }
    // A profile without points on this page gets no row, though its record is still kept.
    if (score > 0) entries.emplace_back(name, score);
    records.push_back(std::move(record));
  }
  // A level page whose settings came back empty has nothing to make the made-up players from.
  if (pageNumber == 0 || _levelSettings) {
    // A profile named like a made-up player keeps the row; that player stays out.
    for (auto& fake : _fakeData->GetFakeScoreTable(pageNumber, _levelSettings.get()))
      if (!listed(fake.first)) entries.push_back(std::move(fake));
  }
  std::vector<LeaderBoardEntry> rows;
  // These two pages keep the order of gathering: profiles first, then made-up players from the
  // highest score down. On page 1 a profile with 50 points therefore stands above the made-up
  // player with 108. The other pages are sorted by score.
  if (pageNumber == 1 || pageNumber == 2) {
    rows.assign(entries.begin(), entries.begin() + std::min<size_t>(entries.size(), RowCount));
  } else {
    rows = FakeData::GetGeneralRaiting(RowCount, std::move(entries));
  }
  ShowTable(rows, pageNumber, records);
}

// Rows past the end of the table are not touched, so they stay blank only because UpdatePage has
// cleared them beforehand.
void LeaderBoardWindow::ShowTable(const std::vector<LeaderBoardEntry>& table, int pageNumber,
                                  const std::vector<LocalRecord>& records) {
  for (size_t k = 0; k < table.size() && k < static_cast<size_t>(RowCount); ++k) {
    const auto& [name, score] = table[k];
    _profileColumn[k]->SetText(name);
    _scoreColumn[k]->SetText(FormatScore(score));
    // The names are reloaded so that the IsFakeUser check below compares against the current
    // language.
    _fakeData->InitFakeUserList();
    // Pages 0 to 2 show no times, matching the empty time header that TimeHeader gives them.
    if (pageNumber < 3) continue;
    // Local profiles are looked up before made-up names, so a profile that shares such a name gets
    // its own time, or 0 if none is recorded.
    auto local = std::find_if(records.begin(), records.end(), [&name](const LocalRecord& r) { return r.Name == name; });
    double seconds = 0;
    if (local != records.end()) {
      if (local->Info) {
        auto level = local->Info->ProfileData.find(pageNumber - 1);
        if (level != local->Info->ProfileData.end()) seconds = level->second.Time;
      }
    } else if (_fakeData->IsFakeUser(name)) {
      // The row index is passed, not the player's own number, so a made-up player's time follows
      // the place reached in this table: row 0 gets the smallest share of the gold time, 0.2.
      seconds = _fakeData->GetTimeForFakeAccount(pageNumber - 1, static_cast<int>(k), _levelSettings.get());
    }
    _timeColumn[k]->SetText(FormatTime(seconds));
  }
}

void LeaderBoardWindow::ClearTable() {
  for (int k = 0; k < RowCount; ++k) {
    _profileColumn[k]->SetText("");
    _scoreColumn[k]->SetText("");
    _timeColumn[k]->SetText("");
  }
}

std::string LeaderBoardWindow::FormatTime(double seconds) { return WinWindow::FormatTime(seconds); }

// Scores up to 9999 stay plain. 36645 becomes "36.645" and 1234567 becomes "1.234.567".
std::string LeaderBoardWindow::FormatScore(int score) {
  if (score <= 9999) return std::to_string(score);
  // Thousands with three decimals, the groups and the decimals both marked by ".".
  const float thousands = static_cast<float>(score) / 1000.0f;
  // fmt writes "." as the decimal point whatever the locale, and the split below relies on that.
  std::string digits = fmt::format("{:.3f}", static_cast<double>(thousands));
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  // Separators are inserted from the right so that earlier insertions do not shift later
  // positions. Stopping above 0 avoids a leading dot: "1234" becomes "1.234", but "123" stays as
  // it is.
  for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<size_t>(at), 1, '.');
  return whole + digits.substr(point);
}

// The key is a page number. It decides both the time header and the description, and negative
// values are treated like page 0.
void LeaderBoardWindow::TimeHeader(int key) {
  auto& loc = *_localizationSystem;
  _headerTime->SetText(key <= 2 ? std::string() : loc._("ui.mainmenu.time"));
  if (key <= 0) {
    _description->SetText(loc._("ui.leaderboard.general_rating"));
    return;
  }
  const Managers::GameManager::GameSettings& s = _gameSettings;
  const int a = key - 1;
  // A chapter length of 0 or less is replaced by 1, since it is used as a divisor below.
  const int L = s.ChapterLength > 0 ? s.ChapterLength : 1;
  // Levels count from 0 and labels from 1: with a chapter length of 20, level 23 reads "2.4".
  auto numbered = [&](int level) {
    return loc._("ui.leaderboard.level", {fmt::format("{0}.{1}", level / L + 1, level % L + 1)});
  };
  if (a < s.FirstBonusLevel) {
    _description->SetText(numbered(a));
  } else if (a <= s.LastBonusLevel || a > s.MaxLevel) {
    // With a chapter length of 20, page 42 below the threshold gives (41 % 20) % 10 + 1 = 2, and
    // page 65 at or above it gives 60 / 20 = 3. The threshold is compared with the page, not with
    // the level.
    const int n = key < s.YurnBonusLevel ? ((key - 1) % L) % 10 + 1 : (key - 5) / L;
    _description->SetText(loc._("ui.leaderboard.level", {std::string()}) +
                          loc._("ui.window.level.lvl.bonus", {fmt::format("{0}", n)}));
  } else {
    // Past the bonus levels the numbering skips them.
    _description->SetText(numbered(key - 5));
  }
}

void LeaderBoardWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // The object stays active until the fade-out ends, so this test alone does not stop keys during
  // closing.
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  // Keys call the page methods directly and not through the buttons, so the click sound is fired
  // here.
  auto click = [this] {
    _common->Bus().Fire(
        Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  };
  switch (signal.ActionType) {
    case PlayerActionTypes::Reject:
      // Hide clears this flag at once, so a second Reject during the fade-out is ignored. The
      // bumpers have no such check and already turn pages while the window is fading in.
      if (!_common->Group().BlocksRaycasts()) return;
      click();
      _windowManager->Hide(*this);
      break;
    case PlayerActionTypes::RightBumper:
      click();
      RoolRightClick();
      break;
    case PlayerActionTypes::LeftBumper:
      click();
      RoolLeftClick();
      break;
    default: break;
  }
}

}  // namespace Game::UI::Windows::LeaderBoardWindow
