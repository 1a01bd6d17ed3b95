#pragma once
#include <string_view>

namespace Bundle::detail {

// True when no object or array in the JSON text nests deeper than `maxDepth`. Looked at before
// parsing, since the scene builder walks object trees recursively.
bool JsonDepthWithin(std::string_view text, int maxDepth);

}  // namespace Bundle::detail
