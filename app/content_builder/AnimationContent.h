#pragma once
#include <filesystem>

namespace ContentBuilder {

class ExpandedContent;

// content/animations/controllers/<name>.json and content/animations/clips/<name>.json -> <out>/animations/,
// each read as the game reads it (no transition on an unknown parameter or to an unknown state, keys
// inside their clip, ...). A sprite key must name a picture of an atlas the game binds
// (content/atlases/<tag>/<name>.png). Every Animator authored in the scenes, templates and level
// scenes must name a controller of the folder, and every key of its clips must name an object below
// the animator's that the file authors, with a SpriteRenderer for sprite keys. Whether a listener
// answers each moment is the game's check, once the object's listeners are added. Throws
// std::runtime_error naming the file, the clip, state or object, and the item. Returns the number of
// controllers.
int CopyAnimations(ExpandedContent& content, const std::filesystem::path& out);

}  // namespace ContentBuilder
