#pragma once
#include "platform/storage/IDiskSpace.h"

namespace Storage {

// A disk whose free space tests set; nothing means the query fails.
class FakeDiskSpace final : public IDiskSpace {
 public:
  explicit FakeDiskSpace(std::optional<int64_t> freeMegabytes = 1024) : _free(freeMegabytes) {}
  std::optional<int64_t> FreeMegabytes() const override { return _free; }
  void SetFreeMegabytes(std::optional<int64_t> freeMegabytes) { _free = freeMegabytes; }

 private:
  std::optional<int64_t> _free;
};

}  // namespace Storage
