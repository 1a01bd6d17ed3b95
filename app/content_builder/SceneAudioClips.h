#pragma once
#include <filesystem>

namespace ContentBuilder {

// The sound clips that the AudioSources of the scenes and templates name in their "clip" field (a
// packaged path, "assets/audio/content/..."), copied from content/audio into the packaged data at that
// path, where the game's sources read them. A clip that content/audio lacks is refused, naming the
// file, the object and the field. Returns the number of clips copied.
int CopySceneAudioClips(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace ContentBuilder
