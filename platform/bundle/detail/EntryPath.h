#pragma once
#include <string>
#include <string_view>

namespace Bundle::detail {

// Asset paths compare in lower case (ASCII; our paths are ASCII).
std::string LowerPath(std::string_view path);

// A relative path of "/"-separated, non-empty segments that never names "." or "..", with no
// leading "/", no "\", no ":" and no control characters, so nothing inside a bundle can point
// outside its own folder. Directory entries (a trailing "/") are judged without that "/".
bool IsSafeEntryPath(std::string_view path, size_t maxLength);

// The file name without folder and extension: "Assets/Levels/0/level_0.json" gives "level_0".
std::string_view PathStem(std::string_view path);

}  // namespace Bundle::detail
