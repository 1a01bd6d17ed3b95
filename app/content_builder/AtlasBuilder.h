#pragma once
#include <filesystem>

namespace Bundle {
class BundleWriter;
}

namespace ContentBuilder {

// Packs each folder content/atlases/<tag>/ (its *.png sprites, named by file name) into one atlas
// of the bundle with the MaxRects packer, pages written as PNG. An optional atlas.json in the folder
// gives "path" (the atlas's asset path, "Assets/Atlases/<tag>/<tag>.spriteatlas" by default),
// "maxSize" (1024), "padding" (2) and per-sprite "pivot" and "border". Returns the number of atlases.
// Throws std::runtime_error for a picture that does not decode or a sprite too large for a page.
int AddAtlases(Bundle::BundleWriter& bundle, const std::filesystem::path& atlasesFolder);

}  // namespace ContentBuilder
