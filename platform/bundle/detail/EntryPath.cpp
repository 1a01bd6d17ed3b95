/*
 * Normalises, checks and splits asset path text without touching the file system.
 */
#include "platform/bundle/detail/EntryPath.h"

namespace Bundle::detail {

std::string LowerPath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsSafeEntryPath(std::string_view path, size_t maxLength) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (path.empty() || path.size() > maxLength) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
  size_t start = 0;
  // Running while start equals the size also tests the piece after a final slash: "a//" loses one
  // slash above, and the empty segment left after "a/" is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string_view PathStem(std::string_view path) {
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // Only the last dot cuts, and a leading one stays: "a.b.json" gives "a.b", ".json" stays whole.
  if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return path;
}

}  // namespace Bundle::detail
