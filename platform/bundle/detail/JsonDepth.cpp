/*
 * Tracks bracket depth in one pass over the text, leaving malformed JSON undetected.
 */
#include "platform/bundle/detail/JsonDepth.h"

namespace Bundle::detail {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote must not end the string, or brackets inside it would count.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      // With maxDepth 2, "[[[" fails at the third bracket.
      if (++depth > maxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

}  // namespace Bundle::detail
