#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Scenes and templates place templates instead of copying them. A placement is an object entry with
// "template" (a template's path), and optionally "id", "name", "active", "position", "rotation",
// "scale", "tag", "layer", "static", "overrides", "children" and "components":
// - "overrides" maps "<child path>:<Type>[<n>].<field>[.<sub>|[<i>]]..." to a value set on that field
//   of the template's own component (an empty child path is the template's root, [n] picks among the
//   components of one type, null removes the field), or "<child path>:<property>" to an object property
//   (position, rotation, scale, active, tag, layer, static);
// - "children" and "components" are added after the template's own.
// Ids inside a template are its own: expanding renumbers them so that two placements never share one.
// The placement's root takes the placement's id. The scene refers into a placement with
// {"placed": <placement id>, "id": <id inside the template>} wherever {"ref": <id>} may stand.
class ScenePlacements {
 public:
  // Templates nest to this depth: a placement inside a template inside a template ... is refused past it.
  static constexpr int MaxNesting = 8;

  // The text of a template by path, or nullopt when there is none.
  using TemplateReader = std::function<std::optional<std::string>(std::string_view path)>;

  // Where a placement landed in the expanded data: the object path (names joined by "/") and the template.
  struct Origin {
    std::string Path;
    std::string Template;
  };

  // Whether any object of the scene file (its "objects") or template file (its "root") is a placement.
  static bool HasPlacements(const nlohmann::json& file);

  // The scene or template file with every placement expanded into plain objects, in the form that
  // holds no placement. Throws SceneDataError naming `sourcePath`, the placement and the field when
  // a template is missing or places itself, nests too deeply, an override names what the template
  // lacks, a reference names no placement or id, or two objects share one id. `maxDepth` bounds the
  // JSON nesting of each template read.
  static nlohmann::json Expand(const nlohmann::json& file, const std::string& sourcePath, const TemplateReader& read,
                               int maxDepth, std::vector<Origin>* origins = nullptr);

  // `message` with the placement it speaks of named, when it names an object path at or below one of
  // `origins` ("... (placed from <template> as <path>)"); otherwise `message` as it is.
  static std::string NamePlacement(const std::string& message, const std::vector<Origin>& origins);
};

}  // namespace Engine
