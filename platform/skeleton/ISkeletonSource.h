#pragma once
#include <memory>
#include <string>

namespace Skeleton {

struct SkeletonData;

// Where the skeleton library gets a skeleton by name, the first time a view asks for it (the game's
// common bundle implements it; this layer knows nothing of bundles). Null when it has none.
class ISkeletonSource {
 public:
  virtual ~ISkeletonSource() = default;
  virtual std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& name) = 0;
};

}  // namespace Skeleton
