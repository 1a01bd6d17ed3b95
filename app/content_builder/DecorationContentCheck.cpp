/*
 * Walks the object tree of a scene depth first and throws at the first decoration or animation
 * follower whose data breaks a rule, so one run reports one fault. A Checker lives for a single
 * call, carries the slash-joined object path down the walk for its messages and picks a check by
 * the component's type string. A follower leads to a skeletal view, the view to a skeleton name,
 * and the name to a JSON file whose animation list must hold the wanted names. When no skeleton
 * can be found or read along this chain, the follower passes.
 */
#include "app/content_builder/DecorationContentCheck.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// A component type and the fields in which it names animations. The default is the name that gets
// checked when the field is not authored.
struct Follower {
  std::string_view Type;
  std::vector<std::pair<std::string_view, std::string_view>> Names;  // field, default
};

const std::array<Follower, 2> NamingFollowers = {{
    {"SkeletonAnimationInteractHandler", {{"IdleName", "idle"}, {"InteractName", "interact"}}},
    {"SkeletonAnimationRandomIdleHandler", {{"IdleName", "idle"}, {"Idle2Name", "idle2"}, {"InteractName", "interact"}}},
}};

// Returns a reference into the scene or to the static empty object, so callers may hold it without
// a copy; a local fallback would dangle.
const nlohmann::json& Fields(const nlohmann::json& component) {
  static const nlohmann::json none = nlohmann::json::object();
  const auto it = component.find("fields");
  return it != component.end() && it->is_object() ? *it : none;
}

// Compares type strings exactly. The is_object test must come first, because value() throws on
// JSON that is not an object.
bool Has(const nlohmann::json& object, std::string_view type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  for (const auto& component : *components)
    if (component.is_object() && component.value("type", std::string()) == type) return true;
  return false;
}

const nlohmann::json* Children(const nlohmann::json& object) {
  const auto children = object.find("children");
  return children != object.end() && children->is_array() ? &*children : nullptr;
}

// Counts at every depth, not just direct children. An inactive child drops out with its whole
// subtree, while a particle child is not counted itself but its descendants are. Two active
// children, one of them holding a plain child and a particle child, give 1 + 1 + 1 + 0 = 3.
int CountStages(const nlohmann::json& object) {
  int count = 0;
  if (const auto* children = Children(object))
    for (const auto& child : *children) {
      if (!child.is_object() || !child.value("active", true)) continue;
      if (!Has(child, "ParticleSystem")) ++count;
      count += CountStages(child);
    }
  return count;
}

class Checker {
 public:
  Checker(const nlohmann::json& scene, const fs::path& file, const fs::path& skeletons)
      : _scene(scene), _file(file), _skeletons(skeletons) {}

  void Run() {
    if (auto objects = _scene.find("objects"); objects != _scene.end() && objects->is_array())
      for (const auto& object : *objects) Walk(object, "");
  }

 private:
  [[noreturn]] void Bad(const std::string& path, std::string_view type, std::string_view field,
                        const std::string& why) const {
    throw std::runtime_error(_file.string() + ": object \"" + path + "\" (" + std::string(type) + ") field \"" +
                             std::string(field) + "\": " + why);
  }

  // Checks the object's own components before its children, so a parent's fault is reported ahead
  // of one below it. Inactive objects are checked too; "active" matters only when stages are
  // counted.
  void Walk(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string name = object.value("name", std::string());
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (const auto& component : *components) {
        if (!component.is_object()) continue;
        const std::string type = component.value("type", std::string());
        const nlohmann::json& fields = Fields(component);
        if (type == "RevivingPlant") {
          const int stages = CountStages(object);
          if (stages < 3)
            Bad(path, type, "children",
                "a reviving plant needs three stages below it (withered, reviving, revived); it has " +
                    std::to_string(stages));
        } else if (type == "PortalZone") {
          // A Timer that is not authored passes. An authored one must be a number above 0: 0.5
          // passes, while 0, -1 and "2" are refused.
          const auto timer = fields.find("Timer");
          if (timer != fields.end() && (!timer->is_number() || !(timer->get<double>() > 0)))
            Bad(path, type, "Timer", "a portal zone opens over a time above 0 seconds");
        } else {
          for (const Follower& follower : NamingFollowers)
            if (follower.Type == type) CheckFollower(object, path, follower, fields);
        }
      }
    if (const auto* children = Children(object))
      for (const auto& child : *children) Walk(child, path);
  }

  // Every name in the follower's table must be among the skeleton's animations. A file without an
  // "animations" array has none, so the first name already fails.
  void CheckFollower(const nlohmann::json& object, const std::string& path, const Follower& follower,
                     const nlohmann::json& fields) {
    const std::string skeleton = SkeletonOf(object, fields);
    if (skeleton.empty()) return;
    const nlohmann::json* data = Skeleton(skeleton);
    if (!data) return;
    for (const auto& [field, fallback] : follower.Names) {
      // The fallback is checked like an authored name: a follower with no "IdleName" still needs
      // an animation called "idle".
      const std::string wanted = fields.value(std::string(field), std::string(fallback));
      bool found = false;
      if (auto animations = data->find("animations"); animations != data->end() && animations->is_array())
        for (const auto& animation : *animations)
          if (animation.is_object() && animation.value("name", std::string()) == wanted) found = true;
      if (!found)
        Bad(path, follower.Type, field, "names the animation \"" + wanted + "\" that the skeleton \"" + skeleton + "\" lacks");
    }
  }

  // The skeleton the follower drives: the one its SkeletonAnimation refers to, else the one beside it.
  std::string SkeletonOf(const nlohmann::json& object, const nlohmann::json& fields) const {
    const nlohmann::json* view = nullptr;
    if (auto ref = fields.find("SkeletonAnimation"); ref != fields.end() && ref->is_object() && ref->contains("ref"))
      view = FindComponent(_scene, (*ref)["ref"]);
    // Reached without a reference and also when the reference finds no view. With several views on
    // the object the last one wins, as the loop does not stop at a match.
    if (!view)
      if (auto components = object.find("components"); components != object.end() && components->is_array())
        for (const auto& component : *components)
          if (component.is_object() && component.value("type", std::string()) == "SkeletalView") view = &component;
    return view ? Fields(*view).value("skeleton", std::string()) : std::string();
  }

  // The skeletal view with `id`, or the first one on the object with `id`.
  static const nlohmann::json* FindComponent(const nlohmann::json& node, const nlohmann::json& id) {
    // Depth-first search in document order, with a node's own components ahead of its children.
    // Arrays and objects share this one function, so the caller can pass the whole scene.
    if (node.is_array()) {
      for (const auto& item : node)
        if (const auto* found = FindComponent(item, id)) return found;
      return nullptr;
    }
    if (!node.is_object()) return nullptr;
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const auto& component : *components) {
        if (!component.is_object() || component.value("type", std::string()) != "SkeletalView") continue;
        // An id on the object matches as well, which yields the object's first view. The contains
        // tests are needed because operator[] on const JSON must not be given a missing key.
        if ((component.contains("id") && component["id"] == id) || (node.contains("id") && node["id"] == id))
          return &component;
      }
    for (const char* key : {"objects", "children"})
      if (auto it = node.find(key); it != node.end())
        if (const auto* found = FindComponent(*it, id)) return found;
    return nullptr;
  }

  // Loads each skeleton at most once. A file that cannot be opened leaves the entry null and one
  // that does not parse leaves it discarded; neither is an object, so both give nullptr, and the
  // failure is remembered too. Map entries do not move, so the returned pointer outlives later
  // loads.
  const nlohmann::json* Skeleton(const std::string& name) {
    auto [it, added] = _loaded.try_emplace(name);
    if (added) {
      std::ifstream in(_skeletons / (name + ".json"));
      if (in) it->second = nlohmann::json::parse(in, nullptr, false);
    }
    return it->second.is_object() ? &it->second : nullptr;
  }

  // The three references are not owned; the scene, the file and the folder must outlive the
  // Checker.
  const nlohmann::json& _scene;
  const fs::path& _file;
  const fs::path& _skeletons;
  std::map<std::string, nlohmann::json> _loaded;
};

}  // namespace

void CheckDecorations(const nlohmann::json& scene, const fs::path& file, const fs::path& skeletonFolder) {
  if (!scene.is_object()) return;
  Checker(scene, file, skeletonFolder).Run();
}

}  // namespace ContentBuilder
