#pragma once
#include <filesystem>

#include "platform/storage/IDiskSpace.h"

namespace Storage {

// Free space of the file system that holds `folder`, as an unprivileged process may use it.
class StatvfsDiskSpace final : public IDiskSpace {
 public:
  explicit StatvfsDiskSpace(std::filesystem::path folder) : _folder(std::move(folder)) {}
  std::optional<int64_t> FreeMegabytes() const override;

 private:
  std::filesystem::path _folder;
};

}  // namespace Storage
