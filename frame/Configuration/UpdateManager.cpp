#include "frame/Configuration/UpdateManager.h"

#include "frame/Configuration/detail/InvariantText.h"

#include <cstdint>
#include <vector>

namespace Game::Configuration {

namespace {
std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}
}  // namespace

int UpdateManager::CompareVersion(std::string_view first, std::string_view second) {
  if (first == second || first.empty() || second.empty()) return 0;
  const auto firstParts = SplitAtDots(first);
  const auto secondParts = SplitAtDots(second);
  if (firstParts.size() != secondParts.size()) return 0;
  for (size_t i = 0; i < firstParts.size(); ++i) {
    int32_t a, b;
    if (!Detail::ParseInt32(firstParts[i], a) || !Detail::ParseInt32(secondParts[i], b)) continue;
    if (a != b) return a > b ? 1 : -1;
  }
  return 0;
}

}  // namespace Game::Configuration
