#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
    uint64_t Id;
    int Order;
    Handler Fn;
    bool Removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // Copy on write: a walk keeps the list it started with, so changes never move what it walks.
  struct Core final : detail::ISubscriptionSource {
    std::shared_ptr<const Entries> Current = std::make_shared<const Entries>();
    uint64_t NextId = 1;

    void Unsubscribe(uint64_t id) override {
      auto it = std::find_if(Current->begin(), Current->end(), [id](const auto& e) { return e->Id == id; });
      if (it == Current->end()) return;
      (*it)->Removed = true;
      auto list = std::make_shared<Entries>();
      list->reserve(Current->size() - 1);
      for (const auto& e : *Current)
        if (e->Id != id) list->push_back(e);
      Current = std::move(list);
    }
  };

 public:
  ListenerList() : _core(std::make_shared<Core>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  [[nodiscard]] Subscription Add(Handler handler, int order = 0) {
    auto entry = std::make_shared<Entry>(Entry{_core->NextId++, order, std::move(handler)});
    auto list = std::make_shared<Entries>(*_core->Current);
    auto at = std::upper_bound(list->begin(), list->end(), order,
                               [](int value, const std::shared_ptr<Entry>& e) { return value < e->Order; });
    list->insert(at, entry);
    _core->Current = std::move(list);
    return Subscription(_core, entry->Id);
  }

  // The handlers of this moment, for callers that walk them more than once or call each in their own
  // way (to catch what one throws).
  class Snapshot {
   public:
    // `visit(handler, order)` for each handler still subscribed.
    template <typename F>
    void ForEach(F&& visit) const {
      for (const auto& e : *_entries)
        if (!e->Removed) visit(e->Fn, e->Order);
    }

   private:
    friend class ListenerList;
    explicit Snapshot(std::shared_ptr<const Core> core) : _core(std::move(core)), _entries(_core->Current) {}
    // Kept so that a subscriber destroyed during the walk, even after the list, still marks its entry.
    std::shared_ptr<const Core> _core;
    std::shared_ptr<const Entries> _entries;
  };
  Snapshot Take() const { return Snapshot(_core); }

  void Notify(Args... args) const {
    Take().ForEach([&](const Handler& fn, int) { fn(args...); });
  }
  bool Empty() const { return _core->Current->empty(); }

 private:
  std::shared_ptr<Core> _core;
};

}  // namespace Engine
