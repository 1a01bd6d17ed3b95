/*
 * Pours out a chest's rewards as timed, pooled items. SpawnItem starts a Pour routine, which calls
 * Show for one reward after another; Show flies the item to its slot and, on arrival, hands it to
 * Wobble, which loops without end. The map _fxChestItems links the steps: an arriving item wobbles
 * only if it is still listed there. Reset empties the map and returns the items, while Dispose
 * stops only the routines.
 */
#include "effects/FXChestItemManager/FXChestItemManager.h"

#include <string>

#include "effects/Common/EffectTweens.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/Async/AsyncManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Managers::ChestManager::ChestSetItem;

namespace {

constexpr float ItemInterval = 0.5f;
constexpr float PopSeconds = 0.5f;
constexpr float WobbleSeconds = 0.5f;
constexpr float WobbleDegrees = 10;
constexpr float WobbleRest = 0.5f;

}  // namespace

FXChestItemManager::FXChestItemManager(Services services) : _services(services), _routines(services.AsyncManager) {}

FXChestItemManager::~FXChestItemManager() = default;

void FXChestItemManager::SpawnItem(Engine::Vec3 position, const std::vector<ChestSetItem>& chestItems,
                                   const std::vector<Engine::Vec3>& slotPositions, std::function<void()> callback) {
  if (slotPositions.size() < SlotCount) {
    _services.Log.Error("FXChestItemManager: a chest needs " + std::to_string(SlotCount) + " reward slots, not " +
                        std::to_string(slotPositions.size()));
    if (callback) callback();
    return;
  }
  // The lambda's reference captures are enough because Pour takes its arguments by value: the
  // routine owns its copies and can outlive this call.
  _routines.Start([&](int key) { return Pour(key, position, chestItems, slotPositions, callback); });
}

Engine::Routine FXChestItemManager::Pour(int key, Engine::Vec3 position, std::vector<ChestSetItem> chestItems,
                                         std::vector<Engine::Vec3> slotPositions, std::function<void()> callback) {
  co_await Engine::Seconds{ItemInterval};
  // A single reward goes to the last slot; several fill the slots in turn.
  size_t k = chestItems.size() == 1 ? 2 : 0;
  for (const ChestSetItem& item : chestItems) {
    // The index wraps round: four rewards go to slots 0, 1, 2 and 0, while a single one starts at
    // index 2.
    Show(position, slotPositions[k % SlotCount], item);
    co_await Engine::NextFrame{};
    ++k;
    co_await Engine::Seconds{ItemInterval};
  }
  // Half a second passes before the first reward, after each reward and once more here, so with
  // two rewards the callback runs after about 2 s. An empty chest still reaches it after 1 s.
  co_await Engine::Seconds{ItemInterval};
  if (callback) callback();
  // Reported last, after the callback, since the key stands for this routine until its work is
  // done.
  _routines.Finished(key);
}

void FXChestItemManager::Show(Engine::Vec3 position, Engine::Vec3 slot, const ChestSetItem& chestItem) {
  _services.SignalBus.FireIfDeclared(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ChestAwardFlying});
  Tween::TweenSystem& tweens = _services.Tweens;
  FXChestItem& item = _services.Pool.Spawn(
      {position, FXChestItem::IconName(chestItem.ItemType), chestItem.Count, _services.IconLocator});
  Engine::GameObject& object = item.GetGameObject();
  Tween::Sequence sequence = tweens.CreateSequence();
  sequence.Append(ScaleTo(tweens, object, 0, 0));
  sequence.Append(ScaleTo(tweens, object, 1, PopSeconds));
  // Inserted at time 0, so the item moves while it grows; appended, it would only set off at full
  // size.
  sequence.Insert(0, Tween::PathPosition(tweens, object, {slot}, PopSeconds, Tween::PathType::Linear));
  // The object is the target by which Reset finds and kills this sequence.
  sequence.SetTarget(Engine::Handle<Engine::Object>(&object));
  // Used only to look up the map and not dereferenced; the item itself is reached through the
  // handle, which gives null once it is destroyed.
  const FXChestItem* key = &item;
  sequence.OnComplete([this, key] {
    // Reset takes the item away by completing its flight: then it does not start wobbling.
    auto it = _fxChestItems.find(key);
    if (it == _fxChestItems.end()) return;
    if (auto* arrived = static_cast<FXChestItem*>(it->second.Item.Get())) Wobble(*arrived);
  });
  // A pooled item that is used again has the same address, so its new entry replaces any older
  // one.
  _fxChestItems[key] = {Engine::Handle<Engine::Component>(&item), sequence};
}

void FXChestItemManager::Wobble(FXChestItem& item) {
  Tween::TweenSystem& tweens = _services.Tweens;
  Engine::GameObject& object = item.GetGameObject();
  Tween::ShakeSettings shake;
  shake.DurationSeconds = WobbleSeconds;
  shake.Strength = {WobbleDegrees, 0};  // degrees about the axis facing the viewer
  shake.Vibrato = 10;
  shake.Randomness = 90;
  shake.FadeOut = true;
  Engine::GameObject* target = &object;
  // The shake works on vectors, so the angle about z travels in the x component: it is read from
  // the rotation and written back from v.x.
  auto turn = Tween::Shake(
      tweens, Engine::Handle<Engine::Object>(target),
      [target] { return Engine::Vec3{target->LocalRotation().ZDegrees(), 0, 0}; },
      [target](Engine::Vec3 v) { target->SetLocalRotation(Engine::Quat::FromZDegrees(v.x)); }, shake,
      _services.Random);
  Tween::Sequence wobble = tweens.CreateSequence();
  wobble.Append(turn);
  wobble.AppendInterval(WobbleRest);
  // One round is 0.5 s of shaking and 0.5 s of rest, repeated until the object's tweens are
  // killed.
  wobble.SetLoops(-1);
  wobble.SetTarget(Engine::Handle<Engine::Object>(target));
}

void FXChestItemManager::Reset() {
  // The map has to be empty before the kills: completing a flight runs its callback, which would
  // otherwise find its item and start a new wobble on it. Moving it out also keeps the walk
  // independent of the member.
  auto shown = std::move(_fxChestItems);
  _fxChestItems.clear();
  for (auto& [key, entry] : shown) {
    auto* item = static_cast<FXChestItem*>(entry.Item.Get());
    if (!item) continue;
    // Completes the flight and ends the endless wobble with it.
    _services.Tweens.Kill(item->GetGameObject(), true);
    if (_services.Pool.IsActive(*item)) _services.Pool.Despawn(*item);
  }
}

// Items already on show are left in place; taking them away is the work of Reset.
void FXChestItemManager::Dispose() { _routines.StopAll(); }

std::vector<FXChestItem*> FXChestItemManager::GetShown() const {
  std::vector<FXChestItem*> shown;
  for (const auto& [key, entry] : _fxChestItems)
    if (auto* alive = static_cast<FXChestItem*>(entry.Item.Get())) shown.push_back(alive);
  // Items whose object has been destroyed are left out, so the result can be shorter than the map.
  return shown;
}

}  // namespace Game::FX
