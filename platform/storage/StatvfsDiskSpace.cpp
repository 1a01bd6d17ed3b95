/*
 * Asks the system about the folder's file system and gives the free space in units of 1024 * 1024
 * bytes, rounded down, or nothing when the call fails.
 */
#include "platform/storage/StatvfsDiskSpace.h"

#include <sys/statvfs.h>

#include <limits>

namespace Storage {

std::optional<int64_t> StatvfsDiskSpace::FreeMegabytes() const {
  struct statvfs info {};
  if (::statvfs(_folder.c_str(), &info) != 0) return std::nullopt;
  // Blocks free to non-root users, in fragment-size units.
  const unsigned __int128 bytes = static_cast<unsigned __int128>(info.f_bavail) * info.f_frsize;
  const unsigned __int128 megabytes = bytes / (1024 * 1024);
  // The 128-bit product of two 64-bit factors cannot overflow, so only the result needs a cap.
  if (megabytes > static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(megabytes);
}

}  // namespace Storage
