#pragma once
#include <map>
#include <memory>
#include <string>

namespace Skeleton {

class ISkeletonSource;
struct SkeletonData;

// The skeletons of the run, by name, shared by every view that shows one. A skeleton is asked of the
// source once and kept; a name the source did not know is asked again next time (the source may be
// set later than the first view loads).
class SkeletonLibrary {
 public:
  // The source must be cleared before it goes.
  void SetSource(ISkeletonSource* source) { _source = source; }
  void ClearSource(const ISkeletonSource& source) {
    if (_source == &source) _source = nullptr;
  }
  // Adds a skeleton under its own name, in place of one of the same name.
  void Add(std::shared_ptr<const SkeletonData> skeleton);
  // Null when neither the library nor its source has it.
  std::shared_ptr<const SkeletonData> Find(const std::string& name);

 private:
  ISkeletonSource* _source = nullptr;
  std::map<std::string, std::shared_ptr<const SkeletonData>> _skeletons;
};

}  // namespace Skeleton
