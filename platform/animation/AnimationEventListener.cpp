/*
 * Keeps a listener's table of function names and handlers, which Handle fills and an animator's
 * events are looked up in.
 */
#include "platform/animation/AnimationEventListener.h"

namespace Animation {

bool AnimationEventListener::Handles(std::string_view function) const {
  for (const auto& [name, handler] : _handlers)
    if (name == function) return true;
  return false;
}

bool AnimationEventListener::Receive(std::string_view function, const std::string& text) {
  for (const auto& [name, handler] : _handlers) {
    if (name != function) continue;
    // A copy: the handler may register anew and so move the table.
    Handler call = handler;
    call(text);
    // The first match is the only one, because Handle replaces the handler of a known name instead
    // of adding a second entry.
    return true;
  }
  return false;
}

void AnimationEventListener::Handle(std::string function, Handler handler) {
  for (auto& [name, existing] : _handlers) {
    if (name != function) continue;
    existing = std::move(handler);
    return;
  }
  _handlers.emplace_back(std::move(function), std::move(handler));
}

}  // namespace Animation
