#pragma once
#include <string>
#include <typeinfo>

namespace DI {

// Readable C++ name of a type ("Game::Managers::TaskManager"), for error messages.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace DI
