#pragma once
#include <cstdint>

namespace DI {

// How an empty pool grows. Pools are never capped.
enum class PoolExpandMethod : int32_t { OneAtATime = 0, Double = 1 };

struct MemoryPoolSettings {
  int32_t InitialSize = 0;  // items made when the pool is made (warm-up)
  PoolExpandMethod ExpandMethod = PoolExpandMethod::OneAtATime;
};

}  // namespace DI
