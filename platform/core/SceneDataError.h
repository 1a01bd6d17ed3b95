#pragma once
#include <stdexcept>

namespace Engine {

// An authoring error in scene or template data: names the file, the object path and the field.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
