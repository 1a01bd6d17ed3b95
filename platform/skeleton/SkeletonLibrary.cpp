/*
 * Keeps skeletons by name and falls back to the source for those it lacks. Callers share
 * ownership, so replacing an entry leaves views holding the old skeleton unharmed.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/skeleton/ISkeletonSource.h"
#include "platform/skeleton/SkeletonData.h"

namespace Skeleton {

void SkeletonLibrary::Add(std::shared_ptr<const SkeletonData> skeleton) {
  if (!skeleton) return;
  std::string name = skeleton->Name;
  _skeletons[std::move(name)] = std::move(skeleton);
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Find(const std::string& name) {
  if (auto found = _skeletons.find(name); found != _skeletons.end()) return found->second;
  if (!_source) return nullptr;
  auto loaded = _source->LoadSkeleton(name);
  // Only successful loads are stored, so a failure never hides a later success.
  if (loaded) _skeletons[name] = loaded;
  return loaded;
}

}  // namespace Skeleton
