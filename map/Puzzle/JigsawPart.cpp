/*
 * Runs one jigsaw piece from loading to the finished picture. Initialization uses the object's
 * name and the saved state to hide the piece, finish it or put it back with its group. A press on
 * it starts the _Drag routine, which brings it to the front, follows the pointer until release,
 * then clamps, snaps, merges and saves. Pieces are linked through Group, the list of the others
 * joined to this one, and UpdatePosition moves the piece together with that list. Once a group
 * holds the whole chapter, WinCoroutine records it and starts the full picture's fade.
 */
#include "map/Puzzle/JigsawPart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "frame/Cameras/MainCamera.h"
#include "frame/DevModeManager/DevModeManager.h"
#include "frame/Input/IInputManager.h"
#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/InputPreUpSignal.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/Puzzle/JigsawFullImage.h"
#include "map/Puzzle/JigsawPartSlot.h"
#include "map/PuzzleManager/PuzzleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace Game::Entities::Puzzle {

namespace {
using Managers::InputManager::IInputManager;
using Managers::InputManager::Signals::InputPreDownSignal;
using Managers::InputManager::Signals::InputPreUpSignal;
using Managers::SaveManager::SaveValue;

// Accepts only text that is a number from end to end: "12" passes, while "12a", an empty text or a
// number too large for int fail. The value may be used only when the result is true.
bool ParseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Rotations about z match when their quaternions' z parts agree to a millionth of the larger.
bool SameZ(float a, float b) {
  // The tolerance scales with the values: parts near 0.5 may differ by about 0.0000005. A zero
  // matches only another zero.
  const float larger = std::max(std::fabs(a), std::fabs(b));
  if (larger == 0) return true;
  return std::fabs(a - b) <= larger * 1e-6f;
}

// A missing key and a value of another type give the same empty result; an integer is not
// converted.
std::optional<float> StoredFloat(const Managers::PuzzleManager::PositionTable& table, const char* key) {
  const auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  if (const auto* f = std::get_if<float>(&it->second)) return *f;
  return std::nullopt;
}
}  // namespace

JigsawPart::JigsawPart() = default;
JigsawPart::~JigsawPart() = default;

void JigsawPart::Load(JigsawPart& part, const Engine::FieldReader& fields) {
  part.DefaultPosition = fields.Vector3("DefaultPosition", part.DefaultPosition);
}

void JigsawPart::Construct(DI::Resolver& r) {
  Render::Camera* camera = nullptr;
  if (auto* mainCamera = r.TryResolve<Managers::CameraManager::MainCamera>()) camera = mainCamera->GetView();
  Construct({r.TryResolve<Managers::GameManager::IGameManager>(),
             r.TryResolve<Helpers::DevModeManager::DevModeManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
             r.Resolve<DI::SignalBus>(), r.Resolve<IInputManager>(),
             r.Resolve<Managers::PuzzleManager::PuzzleManager>(),
             r.Resolve<Managers::GameManager::IGameSettingsProvider>().GetGameSettings(), camera,
             r.TryResolve<Engine::Engine>()});
}

void JigsawPart::Construct(const Collaborators& c) {
  _gameManager = c.GameManager;
  _devModeManager = c.DevMode;
  _saveManager = &c.Saves;
  _signalBus = &c.Bus;
  _inputManager = &c.Input;
  _puzzleManager = &c.Puzzles;
  _settings = &c.Settings;
  _camera = c.Camera;
  _screen = c.Screen;
  // A repeated Construct would otherwise leave the old handlers subscribed beside the new ones.
  _subscriptions.clear();
  _subscriptions.push_back(c.Bus.Subscribe<InputPreDownSignal>([this](const InputPreDownSignal& s) { OnInputDown(s); }));
  _subscriptions.push_back(c.Bus.Subscribe<InputPreUpSignal>([this](const InputPreUpSignal& s) { OnInputUp(s); }));
  // Comes last because it already uses the save manager, the puzzle manager and the settings
  // stored above.
  Initialization();
}

// Splits the name at its first underscore, and both sides must be whole numbers, so "1_2_3" is
// refused. "2_5" gives chapter 2 and level 5 + 2 * PiecesPerChapter. If the bonus levels ran from
// 10 to 14, "4_1" would give 1 + 14 - 10 = 5 on top of FifthChapterBase. The outputs count only
// when the result is true.
bool JigsawPart::LevelOf(const std::string& name, const Managers::GameManager::GameSettings& settings, int& chapter,
                         int& level) {
  const auto underscore = name.find('_');
  if (underscore == std::string::npos) return false;
  int index = 0;
  if (!ParseInt(std::string_view(name).substr(0, underscore), chapter) ||
      !ParseInt(std::string_view(name).substr(underscore + 1), index))
    return false;
  // Chapter 4 follows the bonus levels that lie between it and chapter 3.
  level = chapter == 4 ? index + settings.LastBonusLevel - settings.FirstBonusLevel + FifthChapterBase
                       : index + chapter * PiecesPerChapter;
  return true;
}

// The order of the tests matters: the level from the name is the key for the later lookups, and a
// completed chapter wins over a stored place. A collected piece with no stored place stays where
// the scene put it.
void JigsawPart::Initialization() {
  auto reference = _saveManager->GetActiveStorageReference();
  _profileName = reference ? reference->DisplayName : std::string();
  if (!LevelOf(GetGameObject().Name(), *_settings, _chapter, _level)) {
    GetWorld().Log().ErrorF("The jigsaw piece {0} is not named <chapter>_<index>: it stays off the board",
                            GetGameObject().Path());
    GetGameObject().SetActive(false);
    return;
  }
  // A piece not found yet is absent from the board.
  if (!_puzzleManager->CheckPuzzleCollectedOnLevel(_profileName, _level)) {
    GetGameObject().SetActive(false);
    return;
  }
  if (_puzzleManager->IsPuzzleCompleted(_profileName, _chapter)) {
    Finish();
    return;
  }
  if (_puzzleManager->isPartPositionContainsKey(_profileName, _level)) LoadStored();
}

void JigsawPart::LoadStored() {
  const auto table = _puzzleManager->GetPositionTable(_profileName, _level);
  const auto x = StoredFloat(table, "x"), y = StoredFloat(table, "y"), z = StoredFloat(table, "z");
  // The place is taken whole or not at all. Leaving here also skips the group, so the piece starts
  // out alone.
  if (!x || !y || !z) {
    GetWorld().Log().WarningF("The stored place of the jigsaw piece of level {0} has no number for its x, y or z: the piece stays as placed",
                              _level);
    return;
  }
  // Set on the object directly rather than through UpdatePosition, which would shift group members
  // as well; they load their own places.
  GetGameObject().SetPosition({*x, *y, *z});
  Group.clear();
  const auto it = table.find("group");
  if (it == table.end()) return;
  const auto* names = std::get_if<Codec::Nrbf::ArrayPtr>(&it->second);
  if (!names || !*names) {
    // A stored null simply means no group and passes silently; only a value of another type is
    // worth a warning.
    if (!Codec::Nrbf::IsNull(it->second))
      GetWorld().Log().WarningF("The stored group of the jigsaw piece of level {0} is no list of names: it is left alone", _level);
    return;
  }
  Engine::GameObject* board = GetGameObject().Parent();
  for (const SaveValue& item : (*names)->Items) {
    const auto* name = std::get_if<std::string>(&item);
    Engine::GameObject* object = nullptr;
    // The piece's own name leaves object null and is skipped below like an unknown one, so Group
    // never contains the piece itself.
    if (name && *name != GetGameObject().Name())
      object = board ? board->Find(*name) : GetWorld().FindByName(*name, true);
    JigsawPart* member = object ? object->Get<JigsawPart>() : nullptr;
    // An older record may name a piece that is not on the board (yet): the group goes on without it.
    int chapter = 0, level = 0;
    // Being active is not proof enough: a piece whose own Initialization has not run yet may still
    // be active though it was not collected, so the puzzle manager is asked too.
    const bool present = member && object->ActiveSelf() && LevelOf(object->Name(), *_settings, chapter, level) &&
                         _puzzleManager->CheckPuzzleCollectedOnLevel(_profileName, level);
    if (!present) {
      GetWorld().Log().WarningF("The stored group of the jigsaw piece of level {0} names {1}, which is not on the board: skipped",
                                _level, name ? *name : std::string("a value that is no name"));
      continue;
    }
    // A name listed twice must not enter twice: UpdatePosition would move that piece by a double
    // step, and CheckWin counts the entries.
    if (!InGroup(member)) Group.push_back(member);
  }
}

void JigsawPart::OnDestroyed() { Dispose(); }

// The handlers capture this, so the subscriptions have to go before the piece does.
void JigsawPart::Dispose() { _subscriptions.clear(); }

void JigsawPart::OnInputDown(const InputPreDownSignal& signal) {
  if (signal.Target.Get() != &GetGameObject()) return;
  _isDragging = true;
  // A release and a new press can both fall between two turns of the loop. The running drag then
  // simply goes on, because the flag is true again, and no second routine competes for the piece.
  if (_drag && GetWorld().Routines().IsRunning(_drag)) return;
  _drag = GetWorld().Routines().Start(_Drag(), this);
}

// Any release counts, whatever it hit. Only the flag changes here; the routine sees it on its next
// turn and does the settling there.
void JigsawPart::OnInputUp(const InputPreUpSignal&) { _isDragging = false; }

Engine::Routine JigsawPart::_Drag() {
  _isDragging = true;
  // Has to come before the offset is taken: the offset includes z, and one measured earlier would
  // bring back the old depth on the first move.
  MoveUp();
  // The gamepad cursor carries the piece itself; the pointer drags it from where it was taken.
  const bool byPointer = !_puzzleManager->IsCursorEnabled;
  Engine::Vec3 offset;
  const Engine::Vec3 start = _inputManager->GetPointerPosition();
  const bool hasPointer = start.x != IInputManager::NoPointer.x;
  // With the pointer at x 5 and the piece at x 3 the offset is 2, so a pointer at 7 puts the piece
  // at 5. If there is no pointer position at the start there is no offset either, and the loop
  // leaves the piece in place.
  if (byPointer && hasPointer) offset = start - GetGameObject().Position();
  while (_isDragging) {
    // A finger that slid off the piece before it was lifted releases nothing the piece hears: the
    // drag ends with the press all the same.
    if (byPointer && !_inputManager->IsPointerDown()) break;
    if (byPointer && hasPointer) {
      const Engine::Vec3 pointer = _inputManager->GetPointerPosition();
      // A frame without a pointer position is skipped, so the piece waits where it is.
      if (pointer.x != IInputManager::NoPointer.x) UpdatePosition(pointer - offset);
    }
    co_await Engine::NextFrame{};
  }
  // Clamping comes before the snap test, so distances are measured from where the piece really
  // ends up. Saving follows the merges and covers the other pieces too, since MoveUp changes their
  // depths and Merge their groups.
  AlignToScreen();
  CheckGroup();
  SaveAll();
  Check();
  _isDragging = false;
}

std::vector<JigsawPart*> JigsawPart::ActivePieces() const { return GetWorld().FindAll<JigsawPart>(); }

bool JigsawPart::InGroup(const JigsawPart* part) const {
  return std::find(Group.begin(), Group.end(), part) != Group.end();
}

// Brings the piece to the front, where a smaller z is nearer. It is first put one step before the
// nearest piece, then the pieces are sorted by z and given evenly spaced depths from -DepthBase
// upwards. Renumbering keeps the depths in a fixed range; without it each drag would push them
// further forward.
void JigsawPart::MoveUp() {
  std::vector<JigsawPart*> pieces = ActivePieces();
  if (pieces.empty()) return;
  float nearest = GetGameObject().Position().z;
  for (const JigsawPart* piece : pieces) nearest = std::min(nearest, piece->GetGameObject().Position().z);
  const Engine::Vec3 p = GetGameObject().Position();
  // The group comes forward by the same amount and keeps its own order in depth, so a member that
  // lay in front of this piece still does.
  UpdatePosition({p.x, p.y, nearest - DepthStep});
  // A stable sort leaves pieces of equal depth in the order they were found.
  std::stable_sort(pieces.begin(), pieces.end(), [](const JigsawPart* a, const JigsawPart* b) {
    return a->GetGameObject().Position().z < b->GetGameObject().Position().z;
  });
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Engine::GameObject& object = pieces[i]->GetGameObject();
    const Engine::Vec3 at = object.Position();
    // Written to the object directly: UpdatePosition would drag the group along and spoil depths
    // already given out.
    object.SetPosition({at.x, at.y, static_cast<float>(i) * DepthStep - DepthBase});
  }
}

// Moves the piece to the position and its group by the same step, so joined pieces keep their
// layout. From x 1 to x 4 the step is 3, and a member at 2 goes to 5. Members are set directly,
// not through their own UpdatePosition, because their groups list this piece in turn and the calls
// would not end.
void JigsawPart::UpdatePosition(Engine::Vec3 position) {
  Engine::GameObject& object = GetGameObject();
  const Engine::Vec3 step = position - object.Position();
  object.SetPosition(position);
  for (JigsawPart* member : Group) {
    Engine::GameObject& other = member->GetGameObject();
    other.SetPosition(other.Position() + step);
  }
}

// Only this piece's own position is held to the screen. The group follows by the same correction,
// so its members may still reach beyond the edge.
void JigsawPart::AlignToScreen() {
  Render::Camera* camera = _camera.Get();
  if (!camera || !_screen) return;
  const Engine::ScreenSize screen = _screen->Screen();
  const Engine::Vec3 position = GetGameObject().Position();
  Engine::Vec2 point = camera->WorldToScreen(position, screen);
  point.x = std::clamp(point.x, 0.0f, static_cast<float>(screen.Width));
  point.y = std::clamp(point.y, 0.0f, TopLimit * static_cast<float>(screen.Height));
  Engine::Vec3 back = camera->ScreenToWorld(point, screen);
  back.z = position.z;
  UpdatePosition(back);
}

// Tries to join this piece to the neighbours named by its slot children. A slot marks where its
// neighbour's position should be, so the pieces fit when marker and neighbour nearly coincide and
// have the same turn about z.
void JigsawPart::Check() {
  // Markers are taken before any merge: one whose neighbour joins on the way is still tried.
  std::vector<std::pair<JigsawPartSlot*, JigsawPart*>> slots;
  for (Engine::GameObject* child : GetGameObject().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* slot = child->Get<JigsawPartSlot>();
    JigsawPart* neighbour = slot ? slot->Neighbour() : nullptr;
    if (neighbour && neighbour != this && !InGroup(neighbour)) slots.emplace_back(slot, neighbour);
  }
  for (auto [slot, neighbour] : slots) {
    Engine::GameObject& other = neighbour->GetGameObject();
    if (!other.ActiveInHierarchy()) continue;
    const Engine::Vec3 marker = slot->GetGameObject().Position();
    const Engine::Vec3 target = other.Position();
    const float dx = marker.x - target.x, dy = marker.y - target.y;
    // Depth is left out of the distance. A marker at (2, 1) and a neighbour at (2.3, 1.4) are 0.5
    // apart, and they join only if that is below SnapDistance.
    if (std::sqrt(dx * dx + dy * dy) >= SnapDistance) continue;
    if (!SameZ(slot->GetGameObject().Rotation().z, other.Rotation().z)) continue;
    // Shifts this piece and its group so that the marker lands exactly on the neighbour. In the
    // example above marker - target is (-0.3, -0.4), so they move by (0.3, 0.4). The neighbour
    // stays put unless it has joined the group meanwhile.
    UpdatePosition(GetGameObject().Position() - (marker - target));
    Merge(*neighbour);
  }
}

// Joins two groups so that each piece lists the others but not itself. If A with B meets C with D,
// then A lists B, C, D and D lists A, B, C. The union is collected first, because the loop below
// clears the very lists it is made from.
void JigsawPart::Merge(JigsawPart& neighbour) {
  std::vector<JigsawPart*> all;
  auto add = [&all](JigsawPart* part) {
    if (std::find(all.begin(), all.end(), part) == all.end()) all.push_back(part);
  };
  add(this);
  for (JigsawPart* member : Group) add(member);
  add(&neighbour);
  for (JigsawPart* member : neighbour.Group) add(member);
  for (JigsawPart* member : all) {
    member->Group.clear();
    for (JigsawPart* other : all)
      if (other != member) member->Group.push_back(other);
  }
}

void JigsawPart::CheckGroup() {
  Check();
  // Iterates over a copy, since a member's Check may merge and rewrite Group during the loop. The
  // members are checked as well because any of them, not just the dragged piece, may have come
  // close to a neighbour.
  const std::vector<JigsawPart*> members = Group;
  for (JigsawPart* member : members)
    if (member->GetGameObject().ActiveInHierarchy()) member->Check();
  // A merge made by a member also updates this piece's Group, so counting here covers those joins
  // too.
  CheckWin();
}

void JigsawPart::CheckWin() {
  // Group leaves out the piece itself, hence one less than the full chapter.
  if (static_cast<int>(Group.size()) != PiecesPerChapter - 1) return;
  if (_win && GetWorld().Routines().IsRunning(_win)) return;
  _win = GetWorld().Routines().Start(WinCoroutine(), this);
}

Engine::Routine JigsawPart::WinCoroutine() {
  _puzzleManager->SetPuzzleCompleted(_profileName, _chapter);
  // Finishing comes before SaveAll below, so the places stored for a completed jigsaw are the
  // default ones.
  for (JigsawPart* piece : ActivePieces()) piece->Finish();
  if (auto* picture = GetWorld().FindFirst<JigsawFullImage>()) picture->Complete();
  SaveAll();
  co_await Engine::NextFrame{};
}

// Serves both a fresh win and a chapter already completed at load. The object stays active but can
// no longer be hit or seen, leaving the view to the full picture.
void JigsawPart::Finish() {
  if (auto* collider = GetGameObject().Get<Physics2D::Collider2D>()) collider->SetEnabled(false);
  SetDefaultPosition();
  if (auto* sprite = GetGameObject().Get<Render::SpriteRenderer>()) sprite->SetEnabled(false);
}

// Moves this piece alone. Through UpdatePosition, pieces finished earlier would be pushed off
// their places again.
void JigsawPart::SetDefaultPosition() { GetGameObject().SetPosition(DefaultPosition); }

void JigsawPart::Save() {
  std::vector<SaveValue> names;
  names.reserve(Group.size());
  // Members are stored by object name, since pointers mean nothing after a restart; LoadStored
  // finds the pieces again by these names.
  for (const JigsawPart* member : Group) names.emplace_back(member->GetGameObject().Name());
  const Engine::Vec3 p = GetGameObject().Position();
  Managers::PuzzleManager::PositionTable table;
  table["group"] = Codec::Nrbf::MakeArray(Codec::Nrbf::TypeInfo::OfString(), std::move(names));
  // The coordinates have to be stored as floats under these keys, because StoredFloat accepts no
  // other type.
  table["x"] = p.x;
  table["y"] = p.y;
  table["z"] = p.z;
  table["zrot"] = GetGameObject().Rotation().ZDegrees();
  _puzzleManager->SavePuzzlePartPosition(table, _profileName, _level);
}

void JigsawPart::SaveAll() {
  for (JigsawPart* piece : ActivePieces()) piece->Save();
}

}  // namespace Game::Entities::Puzzle
