#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeindex>

namespace DI::detail {

// Hash for type_index keys that is cheaper than std::hash<type_index> (which hashes the whole mangled
// name) and still agrees with type equality: equal types have equal names, so equal hashes. Mangled
// names differ mostly at their end, so the length and the last 16 characters separate them well.
struct TypeKeyHash {
  std::size_t operator()(const std::type_index& type) const noexcept {
    const char* name = type.name();
    const std::size_t length = std::strlen(name);
    uint64_t a = 0;
    uint64_t b = 0;
    if (length >= 16) {
      std::memcpy(&a, name + length - 16, 8);
      std::memcpy(&b, name + length - 8, 8);
    } else {
      std::memcpy(&a, name, length < 8 ? length : 8);
      if (length > 8) std::memcpy(&b, name + 8, length - 8);
    }
    uint64_t hash = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ length;
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace DI::detail
