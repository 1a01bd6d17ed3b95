#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/SlotMap.h"
#include "platform/core/Subscription.h"

namespace Engine {

// The handlers of one engine notification (a frame phase, quitting, a scene loaded, an object
// destroyed, a pad attached), run in the order of `order`, then of subscription. A walk sees the
// handlers present when it starts: one added meanwhile waits for the next walk, and one unsubscribed
// meanwhile is skipped if its turn has not come. A handler may unsubscribe itself, or destroy the
// list: the walk in progress still finishes.
template <typename... Args>
class ListenerList {
 public:
  using Handler = std::function<void(Args...)>;

 private:
  struct Entry {
    int Order;
    Handler Fn;
    bool Removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // While no walk runs the list is changed in place; while one does, an addition copies the list
  // (the walk keeps the one it started with) and a removal only marks its entry, whose handler is
  // destroyed when the last walk ends. Marked entries are dropped once they outnumber the others.
  struct Core final : detail::ISubscriptionSource {
    std::shared_ptr<Entries> Current = std::make_shared<Entries>();
    SlotMap<Entry*> Live;  // subscription id -> its entry
    std::size_t Marked = 0;
    int Walks = 0;
    std::vector<Entry*> RemovedDuringWalks;

    void Unsubscribe(uint64_t id) override {
      const SlotId slot{static_cast<uint32_t>(id), static_cast<uint32_t>(id >> 32)};
      Entry** found = Live.Get(slot);
      if (!found) return;
      Entry* entry = *found;
      Live.Erase(slot);
      entry->Removed = true;
      ++Marked;
      if (Walks > 0) {
        RemovedDuringWalks.push_back(entry);  // it may be running now
        return;
      }
      Handler gone;
      std::swap(gone, entry->Fn);
      DropMarkedIfMany();
      // `gone` is destroyed last, with the list in order: what it captured may unsubscribe others.
    }

    void EndWalk() {
      if (--Walks > 0 || RemovedDuringWalks.empty()) return;
      std::vector<Handler> gone;
      gone.reserve(RemovedDuringWalks.size());
      for (Entry* entry : RemovedDuringWalks) {
        gone.emplace_back();
        std::swap(gone.back(), entry->Fn);
      }
      RemovedDuringWalks.clear();
      DropMarkedIfMany();
    }

    void DropMarkedIfMany() {
      if (Walks > 0 || Marked * 2 <= Current->size()) return;
      Current->erase(std::remove_if(Current->begin(), Current->end(), [](const auto& e) { return e->Removed; }),
                     Current->end());
      Marked = 0;
    }
  };

 public:
  ListenerList() : _core(std::make_shared<Core>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  [[nodiscard]] Subscription Add(Handler handler, int order = 0) {
    auto entry = std::make_shared<Entry>(Entry{order, std::move(handler)});
    // A walk holds this list: it keeps it, the list goes on in a copy.
    if (_core->Current.use_count() > 1) _core->Current = std::make_shared<Entries>(*_core->Current);
    Entries& list = *_core->Current;
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int value, const std::shared_ptr<Entry>& e) { return value < e->Order; });
    list.insert(at, entry);
    const SlotId slot = _core->Live.Insert(entry.get());
    return Subscription(_core, (static_cast<uint64_t>(slot.Generation) << 32) | slot.Index);
  }

  // The handlers of this moment, for callers that walk them more than once or call each in their own
  // way (to catch what one throws). Hold it only for the walk.
  class Snapshot {
   public:
    ~Snapshot() { _core->EndWalk(); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // `visit(handler, order)` for each handler still subscribed.
    template <typename F>
    void ForEach(F&& visit) const {
      for (const auto& e : *_entries)
        if (!e->Removed) visit(e->Fn, e->Order);
    }

   private:
    friend class ListenerList;
    explicit Snapshot(std::shared_ptr<Core> core) : _core(std::move(core)), _entries(_core->Current) {
      ++_core->Walks;
    }
    // Kept so that a subscriber destroyed during the walk, even after the list, still marks its entry.
    std::shared_ptr<Core> _core;
    std::shared_ptr<const Entries> _entries;
  };
  Snapshot Take() const { return Snapshot(_core); }

  void Notify(Args... args) const {
    Take().ForEach([&](const Handler& fn, int) { fn(args...); });
  }
  bool Empty() const { return _core->Live.Empty(); }

 private:
  std::shared_ptr<Core> _core;
};

}  // namespace Engine
