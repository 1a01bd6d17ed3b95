/*
 * Replaces each object that has a "template" key with a copy of that template's object tree,
 * giving plain objects whose ids are unique in the file. Expand makes one Expander, which reads,
 * expands and caches templates, and a Document for the file itself; a template gets a Document of
 * its own, so nested placements recurse between the two classes. A Document works in a fixed
 * order: Collect gathers the authored ids and the placements, Renumber gives the template copies
 * their ids in this file, and Build writes the result and resolves references, which needs the
 * numbers of all placements.
 */
#include "platform/core/ScenePlacements.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"

namespace Engine {

namespace {

using json = nlohmann::json;

// What an override may set directly on an object, as in "Body:position". "name" is not among them,
// so an override cannot rename the children that other overrides find by name.
constexpr const char* ObjectProperties[] = {"position", "rotation", "scale", "active", "tag", "layer", "static"};
// The full set of keys a placement may have. Collect refuses others, so a misspelled key is an
// error instead of being dropped silently.
constexpr const char* PlacementKeys[] = {"template", "id",    "name",  "active",    "position",  "rotation", "scale",
                                         "tag",      "layer", "static", "overrides", "children", "components"};

// The key alone decides; Collect checks that its value is a usable path.
bool IsPlacement(const json& object) { return object.is_object() && object.contains("template"); }

bool IsReference(const json& value) {
  return value.is_object() && value.contains("ref") && value["ref"].is_number_integer();
}

// An object with a "placed" key counts as a reference whatever else it holds, and
// ResolveReferences refuses it when its form is wrong.
bool IsPlacedReference(const json& value) { return value.is_object() && value.contains("placed"); }

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

const json& EmptyArray() {
  static const json empty = json::array();
  return empty;
}

// An absent or non-array member reads as an empty list. The result is a reference into `object`,
// not a copy, so the children keep the addresses that _byNode uses as keys.
const json& Member(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? *it : EmptyArray();
}

std::string ChildPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

std::string NameOf(const json& object) {
  auto it = object.find("name");
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string("GameObject");
}

// Calls `visit` on every {"ref": n} inside `value`.
template <class Visit>
void ForEachReference(json& value, Visit&& visit) {
  // A reference is visited once and not entered, so `visit` may rewrite it in place.
  if (IsReference(value)) {
    visit(value);
    return;
  }
  if (value.is_structured())
    for (auto& child : value) ForEachReference(child, visit);
}

// Every object of the tree at `object` with the JSON holding its fields and contexts, for renumbering.
template <class Visit>
void ForEachObject(json& object, Visit&& visit) {
  visit(object);
  auto children = object.find("children");
  if (children != object.end() && children->is_array())
    for (auto& child : *children) ForEachObject(child, visit);
}

// One template, expanded into plain objects in the template's own ids.
struct ExpandedTemplate {
  json Root;
};

class Expander;

// The objects of one file, scene or template, and the placements among them.
class Document {
 public:
  Document(Expander& expander, std::string file, int nesting) : _expander(expander), _file(std::move(file)), _nesting(nesting) {}

  json ExpandObjects(const json& objects);
  json ExpandRoot(const json& root);
  // Where each placement of this file lands, gathered as it is expanded.
  void ReportOrigins(std::vector<ScenePlacements::Origin>* origins) { _origins = origins; }

 private:
  // One placement of this file. Node points into the input JSON, which must outlive the passes;
  // Root is this placement's own copy of the expanded template, renumbered by Renumber and moved
  // out by Build.
  struct Placed {
    const json* Node = nullptr;
    std::string Path;
    std::string Template;
    json Root;
    std::unordered_map<int, int> Ids;  // template id -> id in this file
  };

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneDataError(_file + ": " + where + ": " + what);
  }
  std::string PlacementWhere(const Placed& placed) const {
    return "placement \"" + placed.Path + "\" (" + placed.Template + ")";
  }

  void Collect(const json& object, const std::string& parentPath);
  void TakeId(const json& holder, const std::string& where, bool placement);
  void Renumber(Placed& placed);
  json Build(const json& object, const std::string& parentPath);
  void ResolveReferences(json& value, const std::string& where) const;
  void ApplyOverride(Placed& placed, json& root, const std::string& key, const json& value) const;

  Expander& _expander;
  std::string _file;
  int _nesting;
  // Ids written in this file, on objects, components and placements alike: they share one number
  // space.
  std::set<int> _ownIds;
  // The authored ids plus the numbers Renumber hands out.
  std::set<int> _allIds;
  // Held by pointer so that the addresses in _byNode and _byId stay valid while the vector grows.
  std::vector<std::unique_ptr<Placed>> _placed;
  // Keyed by the address of the input node, so Build must walk the very nodes that Collect saw,
  // not copies of them.
  std::unordered_map<const json*, Placed*> _byNode;
  // Holds only placements with an "id"; a {"placed": ...} reference cannot name the others.
  std::map<int, Placed*> _byId;
  // Null unless the caller asked for origins. Documents made for templates leave it null, so only
  // placements written in the outermost file are reported.
  std::vector<ScenePlacements::Origin>* _origins = nullptr;
};

class Expander {
 public:
  Expander(const ScenePlacements::TemplateReader& read, int maxDepth) : _read(read), _maxDepth(maxDepth) {}

  // The template at `path` expanded in its own ids; `where` names the placement asking for it.
  const ExpandedTemplate& Template(const std::string& path, int nesting, const std::string& file,
                                   const std::string& where) {
    // Paths that differ only in letter case share one cache entry and count as the same template
    // in the cycle check.
    const std::string key = Lower(path);
    if (auto it = _done.find(key); it != _done.end()) return it->second;
    // _stack holds the templates now being expanded. If A places B and B places A, the second
    // request for A finds it here, before the recursion can go on.
    if (std::find(_stack.begin(), _stack.end(), key) != _stack.end())
      throw SceneDataError(file + ": " + where + " field \"template\": " + path +
                           " places itself (directly or through the templates it places)");
    if (nesting > ScenePlacements::MaxNesting)
      throw SceneDataError(file + ": " + where + " field \"template\": templates nest deeper than " +
                           std::to_string(ScenePlacements::MaxNesting) + " levels");
    std::optional<std::string> text = _read ? _read(path) : std::nullopt;
    if (!text) throw SceneDataError(file + ": " + where + " field \"template\": no template " + path);
    json parsed;
    try {
      parsed = json::parse(*text);
    } catch (const json::exception& e) {
      throw SceneDataError(path + ": " + e.what());
    }
    // Must come before ExpandRoot, whose walks recurse once per level of the data.
    CheckJsonDepth(parsed, path, _maxDepth);
    if (!parsed.is_object()) throw SceneDataError(path + ": a template file holds one JSON object");
    _stack.push_back(key);
    Document document(*this, path, nesting);
    ExpandedTemplate expanded{document.ExpandRoot(parsed.contains("root") ? parsed["root"] : parsed)};
    _stack.pop_back();
    // A std::map keeps its elements in place, so the returned reference survives templates added
    // later.
    return _done.emplace(key, std::move(expanded)).first->second;
  }

 private:
  const ScenePlacements::TemplateReader& _read;
  int _maxDepth;
  std::vector<std::string> _stack;
  std::map<std::string, ExpandedTemplate> _done;
};

void Document::TakeId(const json& holder, const std::string& where, bool placement) {
  auto it = holder.find("id");
  if (it == holder.end()) return;
  // INT_MAX itself is refused so that Renumber can add 1 to the highest id without overflow.
  if (!it->is_number_integer() || it->get<int64_t>() <= 0 || it->get<int64_t>() >= INT_MAX)
    Fail(where, "field \"id\" must be a whole number above 0");
  const int id = it->get<int>();
  if (!_ownIds.insert(id).second)
    Fail(where, std::string(placement ? "two placements" : "two objects") + " share the id " + std::to_string(id));
}

void Document::Collect(const json& object, const std::string& parentPath) {
  if (!object.is_object()) Fail(parentPath.empty() ? "objects" : parentPath, "an object entry is not a JSON object");
  if (!IsPlacement(object)) {
    const std::string path = ChildPath(parentPath, NameOf(object));
    TakeId(object, path, false);
    // Components take ids from the same set as objects, so a component and an object cannot share
    // a number.
    for (const json& component : Member(object, "components"))
      if (component.is_object()) TakeId(component, path + " [" + component.value("type", "") + "]", false);
    for (const json& child : Member(object, "children")) Collect(child, path);
    return;
  }
  auto placed = std::make_unique<Placed>();
  placed->Node = &object;
  // Used in messages until the template is read: without a "name" of its own, the placement is
  // called after the template's root, which is not known yet.
  const std::string provisional = ChildPath(parentPath, object.contains("name") ? NameOf(object) : "?");
  const json& templateField = object["template"];
  if (!templateField.is_string() || templateField.get<std::string>().empty())
    Fail("placement \"" + provisional + "\"", "field \"template\" must name a template file");
  placed->Template = templateField.get<std::string>();
  for (const auto& [key, value] : object.items())
    if (std::none_of(std::begin(PlacementKeys), std::end(PlacementKeys), [&](const char* k) { return key == k; }))
      Fail("placement \"" + provisional + "\" (" + placed->Template + ")", "a placement has no field \"" + key + "\"");
  const ExpandedTemplate& expanded = _expander.Template(placed->Template, _nesting + 1, _file,
                                                        "placement \"" + provisional + "\"");
  // A copy, because Renumber changes it while the cached tree must keep the template's own ids for
  // the next placement.
  placed->Root = expanded.Root;
  placed->Path = ChildPath(parentPath, object.contains("name") ? NameOf(object) : NameOf(placed->Root));
  TakeId(object, PlacementWhere(*placed), true);
  // TakeId has just checked that the id is a whole number in range, so reading it as int is valid
  // here.
  if (object.contains("id")) _byId[object["id"].get<int>()] = placed.get();
  if (object.contains("overrides") && !object["overrides"].is_object())
    Fail(PlacementWhere(*placed), "field \"overrides\" must be a JSON object");
  for (const char* member : {"children", "components"})
    if (object.contains(member) && !object[member].is_array())
      Fail(PlacementWhere(*placed), std::string("field \"") + member + "\" must be an array");
  for (const json& component : Member(object, "components"))
    if (component.is_object()) TakeId(component, PlacementWhere(*placed) + " [" + component.value("type", "") + "]", false);
  _byNode[&object] = placed.get();
  // Copied out first, since the move below empties `placed` and the children still need the path.
  const std::string path = placed->Path;
  _placed.push_back(std::move(placed));
  // Children listed on a placement are written in this file: their ids count as its own, and they
  // may be placements themselves.
  for (const json& child : Member(object, "children")) Collect(child, path);
}

// Gives the template's ids fresh numbers of this file, the root the placement's own id.
void Document::Renumber(Placed& placed) {
  // Collected once for both passes below. The pointers stay valid because the passes only change
  // values in place or add a key to the root.
  std::vector<json*> holders;
  ForEachObject(placed.Root, [&](json& object) {
    holders.push_back(&object);
    auto components = object.find("components");
    if (components != object.end() && components->is_array())
      for (auto& component : *components) holders.push_back(&component);
  });
  const json& node = *placed.Node;
  const bool ownId = node.contains("id");
  for (json* holder : holders) {
    auto it = holder->find("id");
    // An object without an id stays without one; no reference in the template can name it.
    if (it == holder->end() || !it->is_number_integer()) continue;
    const int id = it->get<int>();
    if (placed.Ids.count(id)) throw SceneDataError(placed.Template + ": two objects share the id " + std::to_string(id));
    int number;
    if (holder == &placed.Root && ownId) {
      number = node["id"].get<int>();
    } else {
      // Fresh numbers follow the highest id in use. With authored ids 1, 5 and 9, a placement with
      // id 5 whose template has root 1 and child 2 gets the map 1 to 5 and 2 to 10; the next
      // placement goes on from 11.
      number = _allIds.empty() ? 1 : *_allIds.rbegin() + 1;
      if (number == INT_MAX) Fail(PlacementWhere(placed), "the ids of this file run out");
      _allIds.insert(number);
    }
    placed.Ids[id] = number;
    *it = number;
  }
  // A template root without an id still takes the placement's, so {"ref": placement id} in this
  // file finds it.
  if (ownId && !placed.Root.contains("id")) placed.Root["id"] = node["id"];
  // References inside the template point at its own objects.
  for (json* holder : holders) {
    for (const char* member : {"fields", "context"}) {
      auto it = holder->find(member);
      if (it == holder->end()) continue;
      // A second pass, since a field may name an object that comes later in the tree. Each
      // reference is looked up once in template ids, so with 1 to 5 and 5 to 10 in the map, a
      // reference to 1 ends at 5 and is not carried on to 10.
      ForEachReference(*it, [&](json& ref) {
        const int id = ref["ref"].get<int>();
        auto found = placed.Ids.find(id);
        if (found == placed.Ids.end())
          throw SceneDataError(placed.Template + ": a reference names the id " + std::to_string(id) +
                               ", which the template does not hold");
        ref["ref"] = found->second;
      });
    }
  }
}

// For data written in this file; references from inside a template were already renumbered. With
// placement 5 mapping template id 2 to 10, {"placed": 5, "id": 2} becomes {"ref": 10}. A plain
// {"ref": n} keeps its number and is only checked.
void Document::ResolveReferences(json& value, const std::string& where) const {
  if (IsPlacedReference(value)) {
    const json& placedId = value["placed"];
    auto id = value.find("id");
    if (!placedId.is_number_integer() || id == value.end() || !id->is_number_integer() || value.size() != 2)
      Fail(where, "a reference into a placement is written {\"placed\": <placement id>, \"id\": <id>}");
    auto placed = _byId.find(placedId.get<int>());
    if (placed == _byId.end())
      Fail(where, "a reference names the placement " + placedId.dump() + ", which this file does not hold");
    auto inside = placed->second->Ids.find(id->get<int>());
    if (inside == placed->second->Ids.end())
      Fail(where, "a reference names the id " + id->dump() + " inside " + PlacementWhere(*placed->second) +
                      ", which its template does not hold");
    // Comes last, because `placedId` and `id` point into the value that is replaced here.
    value = json{{"ref", inside->second}};
    return;
  }
  if (IsReference(value)) {
    const int id = value["ref"].get<int>();
    if (!_allIds.count(id)) Fail(where, "a reference names the id " + std::to_string(id) + ", which this file does not hold");
    return;
  }
  if (value.is_structured())
    for (auto& child : value) ResolveReferences(child, where);
}

// Follows the key into `root` and sets or removes what it names. "Body/Arm:Light[1].colors[2]"
// goes from the root to child Body, then its child Arm, picks the second Light component there,
// and ends at the third item of its field "colors".
void Document::ApplyOverride(Placed& placed, json& root, const std::string& key, const json& value) const {
  const std::string where = PlacementWhere(placed) + " override \"" + key + "\"";
  const auto colon = key.find(':');
  if (colon == std::string::npos)
    Fail(where, "an override is written \"<child path>:<Type>.<field>\" or \"<child path>:<property>\"");
  // The object: the template's root, then one child a name.
  json* object = &root;
  std::string objectPath;
  const std::string childPath = key.substr(0, colon);
  size_t start = 0;
  // An empty path skips the loop, so ":position" means the root itself. The "<=" gives "Body/" a
  // last, empty name, which is looked up like any other instead of being ignored.
  while (!childPath.empty() && start <= childPath.size()) {
    size_t end = childPath.find('/', start);
    if (end == std::string::npos) end = childPath.size();
    const std::string name = childPath.substr(start, end - start);
    start = end + 1;
    json* found = nullptr;
    auto children = object->find("children");
    if (children != object->end() && children->is_array())
      for (auto& child : *children) {
        // The loop goes on after a match so that a second sibling of the same name is refused, not
        // passed over.
        if (NameOf(child) != name) continue;
        if (found) Fail(where, "the template has more than one child \"" + ChildPath(objectPath, name) + "\"");
        found = &child;
      }
    if (!found) Fail(where, "the template has no child \"" + ChildPath(objectPath, name) + "\"");
    object = found;
    objectPath = ChildPath(objectPath, name);
  }
  const std::string rest = key.substr(colon + 1);
  // Unlike a component field, a property need not be present in the template. Null removes it, and
  // the scene reader then uses its default.
  if (std::any_of(std::begin(ObjectProperties), std::end(ObjectProperties), [&](const char* p) { return rest == p; })) {
    if (value.is_null())
      object->erase(rest);
    else
      (*object)[rest] = value;
    return;
  }
  // The component: its type, then [n] among the components of that type.
  size_t typeEnd = rest.find_first_of(".[");
  const std::string type = rest.substr(0, typeEnd);
  if (type.empty() || typeEnd == std::string::npos)
    Fail(where, "an override is written \"<child path>:<Type>.<field>\" or \"<child path>:<property>\"");
  size_t index = 0;
  size_t at = typeEnd;
  if (rest[at] == '[') {
    const size_t close = rest.find(']', at);
    const std::string digits = close == std::string::npos ? "" : rest.substr(at + 1, close - at - 1);
    // Six digits at most keep std::stoul within range.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
      Fail(where, "[n] after a component type is a whole number");
    index = std::stoul(digits);
    at = close + 1;
  }
  if (at >= rest.size() || rest[at] != '.') Fail(where, "a field follows the component type after a \".\"");
  json* component = nullptr;
  // Counts all components of the type, even past the chosen one, so the message below can give the
  // total. Without [n] the index is 0, the first one.
  size_t seen = 0;
  auto components = object->find("components");
  if (components != object->end() && components->is_array())
    for (auto& c : *components)
      if (c.is_object() && c.value("type", "") == type && seen++ == index) component = &c;
  const std::string objectName = objectPath.empty() ? "root" : "child \"" + objectPath + "\"";
  if (!component) {
    if (seen == 0) Fail(where, "the template's " + objectName + " has no " + type);
    Fail(where, "[" + std::to_string(index) + "] is past the " + std::to_string(seen) + " " + type +
                    " components of the template's " + objectName);
  }
  // The field: names after ".", array items in [i]; each must be in the template.
  json* target = component->contains("fields") ? &(*component)["fields"] : nullptr;
  // The container and the last step into it are kept because a null value removes the target,
  // which only its container can do.
  json* parent = nullptr;
  std::string lastName;
  size_t lastIndex = 0;
  bool lastIsIndex = false;
  std::string fieldPath;
  size_t i = at;
  while (i < rest.size()) {
    if (!target) Fail(where, "the template's " + type + " has no field \"" + fieldPath + "\"");
    if (rest[i] == '.') {
      size_t end = rest.find_first_of(".[", i + 1);
      if (end == std::string::npos) end = rest.size();
      lastName = rest.substr(i + 1, end - i - 1);
      fieldPath += (fieldPath.empty() ? "" : ".") + lastName;
      if (lastName.empty()) Fail(where, "an empty field name");
      parent = target;
      lastIsIndex = false;
      // Tested with contains first, since operator[] on a non-const object would add the missing
      // key. A null target is refused at the next step, or after the loop if it was the last.
      target = target->is_object() && target->contains(lastName) ? &(*target)[lastName] : nullptr;
      i = end;
    } else if (rest[i] == '[') {
      const size_t close = rest.find(']', i);
      const std::string digits = close == std::string::npos ? "" : rest.substr(i + 1, close - i - 1);
      if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        Fail(where, "[i] in a field is a whole number");
      lastIndex = std::stoul(digits);
      fieldPath += "[" + digits + "]";
      parent = target;
      lastIsIndex = true;
      target = target->is_array() && lastIndex < target->size() ? &(*target)[lastIndex] : nullptr;
      i = close + 1;
    } else {
      Fail(where, "a field name follows a \".\"");
    }
  }
  if (!target) Fail(where, "the template's " + type + " has no field \"" + fieldPath + "\"");
  if (!value.is_null()) {
    *target = value;
  } else if (lastIsIndex) {
    // Later items move down by one. For a list of a, b, c, null at [0] leaves b, c, and an
    // override at [1] applied afterwards changes c.
    parent->erase(lastIndex);
  } else {
    parent->erase(lastName);
  }
}

json Document::Build(const json& object, const std::string& parentPath) {
  auto placedIt = _byNode.find(&object);
  if (placedIt == _byNode.end()) {
    // Copied without its children, which are built in turn: copying the subtree at every level would
    // cost the square of its depth.
    json out = json::object();
    for (const auto& [key, value] : object.items())
      if (key != "children") out[key] = value;
    const std::string path = ChildPath(parentPath, NameOf(object));
    auto components = out.find("components");
    if (components != out.end() && components->is_array())
      for (auto& component : *components)
        if (component.is_object() && component.contains("fields"))
          ResolveReferences(component["fields"], path + " [" + component.value("type", "") + "]");
    // Only component fields and "context" are searched for references; other keys are copied as
    // they stand.
    if (out.contains("context")) ResolveReferences(out["context"], path + " field \"context\"");
    if (object.contains("children")) {
      json built = json::array();
      for (const json& child : Member(object, "children")) built.push_back(Build(child, path));
      out["children"] = std::move(built);
    }
    return out;
  }
  Placed& placed = *placedIt->second;
  // Each placement is built once, so its tree can be moved out. Ids, Path and Template stay behind
  // for references and messages from other objects.
  json out = std::move(placed.Root);
  // The steps below run in order of strength: the placement's own properties replace the
  // template's, and overrides come after, so ":position" wins over "position". Added components
  // and children come last, out of reach of the overrides.
  for (const char* property : {"name", "active", "position", "rotation", "scale", "tag", "layer", "static"})
    if (object.contains(property)) out[property] = object[property];
  if (object.contains("overrides"))
    for (const auto& [key, value] : object["overrides"].items()) {
      // items() gives the keys in sorted order, not as written, so overrides that touch the same
      // field apply in that order.
      json resolved = value;
      ResolveReferences(resolved, PlacementWhere(placed) + " override \"" + key + "\"");
      ApplyOverride(placed, out, key, resolved);
    }
  if (object.contains("components")) {
    if (!out.contains("components") || !out["components"].is_array()) out["components"] = json::array();
    for (const json& component : object["components"]) {
      json added = component;
      if (added.is_object() && added.contains("fields"))
        ResolveReferences(added["fields"], PlacementWhere(placed) + " [" + added.value("type", "") + "]");
      out["components"].push_back(std::move(added));
    }
  }
  if (object.contains("children")) {
    if (!out.contains("children") || !out["children"].is_array()) out["children"] = json::array();
    // The new children follow the template's own and go through Build, so they can be placements
    // too.
    for (const json& child : object["children"]) out["children"].push_back(Build(child, placed.Path));
  }
  if (_origins) _origins->push_back({placed.Path, placed.Template});
  return out;
}

json Document::ExpandObjects(const json& objects) {
  for (const json& object : objects) Collect(object, "");
  // Starts from the ids of the whole file, which is why all objects are collected first: a number
  // handed out earlier could clash with an id written further down.
  _allIds = _ownIds;
  for (auto& placed : _placed) Renumber(*placed);
  json out = json::array();
  // Runs after every placement is renumbered, so a reference may name a placement that comes later
  // in the file.
  for (const json& object : objects) out.push_back(Build(object, ""));
  return out;
}

json Document::ExpandRoot(const json& root) {
  // `objects` must live until the passes are done, because _byNode holds addresses inside it.
  json objects = json::array({root});
  json out = ExpandObjects(objects);
  return std::move(out[0]);
}

// Looks only at object entries and their children; a "template" key inside component fields does
// not count.
bool AnyPlacement(const json& objects) {
  for (const json& object : objects) {
    if (IsPlacement(object)) return true;
    if (object.is_object() && AnyPlacement(Member(object, "children"))) return true;
  }
  return false;
}

}  // namespace

bool ScenePlacements::HasPlacements(const nlohmann::json& file) {
  if (!file.is_object()) return false;
  // "objects" is tested before "root", the same order in which Expand picks its branch.
  if (file.contains("objects")) return AnyPlacement(Member(file, "objects"));
  return AnyPlacement(json::array({file.contains("root") ? file["root"] : file}));
}

nlohmann::json ScenePlacements::Expand(const nlohmann::json& file, const std::string& sourcePath,
                                       const TemplateReader& read, int maxDepth, std::vector<Origin>* origins) {
  // Without placements the file comes back unchanged: no template is read and its ids are not
  // checked here.
  if (!HasPlacements(file)) return file;
  Expander expander(read, maxDepth);
  Document document(expander, sourcePath, 0);
  document.ReportOrigins(origins);
  // Keeps the file's other keys, such as "format" and "name". Depth is checked per template, not
  // for the combined result; ParseSceneData and ParsePrefabData do that afterwards.
  json out = file;
  if (file.contains("objects")) {
    if (!file["objects"].is_array()) throw SceneDataError(sourcePath + ": \"objects\" must be an array");
    out["objects"] = document.ExpandObjects(file["objects"]);
  } else if (file.contains("root")) {
    out["root"] = document.ExpandRoot(file["root"]);
  } else {
    out = document.ExpandRoot(file);
  }
  return out;
}

std::string ScenePlacements::NamePlacement(const std::string& message, const std::vector<Origin>& origins) {
  const Origin* best = nullptr;
  for (const Origin& origin : origins) {
    const auto at = message.find(origin.Path);
    if (at == std::string::npos) continue;
    const size_t after = at + origin.Path.size();
    // "Level/Bush_1" names "Level/Bush_1/Full" too, not "Level/Bush_10".
    if (after < message.size() && (std::isalnum(static_cast<unsigned char>(message[after])) || message[after] == '_'))
      continue;
    // The longest path wins, as the closest placement: in a message about "Level/House/Door", both
    // "Level/House" and "Level/House/Door" match, and the second is named.
    if (!best || origin.Path.size() > best->Path.size()) best = &origin;
  }
  if (!best) return message;
  return message + " (placed from " + best->Template + " as \"" + best->Path + "\")";
}

}  // namespace Engine
