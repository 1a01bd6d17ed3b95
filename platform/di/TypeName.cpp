/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name on failure.
 */
#include "platform/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace DI {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler mallocs its result, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  if (status != 0 || !demangled) return type.name();
  return demangled.get();
}

}  // namespace DI
