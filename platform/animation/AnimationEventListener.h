#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Animation {

// A component that answers the named moments of the clips played by the animators on its object.
// C++ cannot look methods up by name, so a listener registers each function name it answers to and
// the handler that takes the moment's text. Every listener on the object that answers a name is
// called, in component order, whether or not it is enabled.
class AnimationEventListener : public Engine::Component {
 public:
  using Handler = std::function<void(const std::string& text)>;

  bool Handles(std::string_view function) const;
  // Calls the handler of `function`; false when this listener has none.
  bool Receive(std::string_view function, const std::string& text);

 protected:
  // A second registration of a name replaces the first. Register before the object's animators first
  // play: they check then that every moment of their clips has a listener.
  void Handle(std::string function, Handler handler);

 private:
  std::vector<std::pair<std::string, Handler>> _handlers;
};

}  // namespace Animation
