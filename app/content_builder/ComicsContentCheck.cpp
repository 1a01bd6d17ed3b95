/*
 * Checks the comics screens of a scene and throws at the first broken rule. The constructor takes
 * the comics' number from the file name, Index then maps ids to objects and components, and Walk
 * sends each switcher and panel to its own check. Both checks resolve references through the id
 * map, so indexing must be complete before walking begins. A switcher check only confirms that its
 * entries lead to panels; the panels' contents are checked when Walk reaches them.
 */
#include "app/content_builder/ComicsContentCheck.h"

#include <nlohmann/json.hpp>

#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

// Both pointers borrow from the scene JSON and are valid only while it lives unchanged.
struct Found {
  const nlohmann::json* Object = nullptr;
  const nlohmann::json* Component = nullptr;  // none for an object's own id
  std::string Path;
};

const nlohmann::json& Fields(const nlohmann::json& component) {
  // Static, so the reference returned for a component without fields stays valid after the call.
  static const nlohmann::json none = nlohmann::json::object();
  const auto it = component.find("fields");
  return it != component.end() && it->is_object() ? *it : none;
}

std::string TypeOf(const nlohmann::json& component) {
  return component.is_object() ? component.value("type", std::string()) : std::string();
}

// The id a reference {"ref": n} names; -1 for anything else.
long long RefOf(const nlohmann::json& value) {
  if (!value.is_object()) return -1;
  const auto ref = value.find("ref");
  return ref != value.end() && ref->is_number_integer() ? ref->get<long long>() : -1;
}

class Checker {
 public:
  Checker(const nlohmann::json& scene, const fs::path& file) : _scene(scene), _file(file) {
    static const std::regex numbered("comics_(0|[1-9][0-9]*)");
    std::smatch match;
    const std::string stem = file.stem().string();
    // For "comics_12.json" the number is "12". Any other stem, such as "menu" or "comics_07",
    // leaves it empty, and the switcher's key is then checked for its form alone.
    if (std::regex_match(stem, match, numbered)) _number = match[1].str();
  }

  void Run() {
    const auto objects = _scene.find("objects");
    if (objects == _scene.end() || !objects->is_array()) return;
    for (const auto& object : *objects) Index(object, "");
    for (const auto& object : *objects) Walk(object, "");
  }

 private:
  [[noreturn]] void Bad(const std::string& path, std::string_view type, std::string_view field,
                        const std::string& why) const {
    throw std::runtime_error(_file.string() + ": object \"" + path + "\" (" + std::string(type) + ") field \"" +
                             std::string(field) + "\": " + why);
  }

  static std::string PathOf(const nlohmann::json& object, const std::string& parentPath) {
    // value() throws on anything but a JSON object, so callers must test the kind first, as Index
    // and Walk do.
    const std::string name = object.value("name", std::string());
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  void Index(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string path = PathOf(object, parentPath);
    // The null component marks an id that belongs to the object itself; CheckPanel relies on this
    // to tell it from a component's id.
    if (long long id = object.value("id", -1LL); id >= 0) _ids[id] = {&object, nullptr, path};
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (const auto& component : *components)
        if (component.is_object())
          if (long long id = component.value("id", -1LL); id >= 0) _ids[id] = {&object, &component, path};
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Index(child, path);
  }

  void Walk(const nlohmann::json& object, const std::string& parentPath) {
    if (!object.is_object()) return;
    const std::string path = PathOf(object, parentPath);
    if (auto components = object.find("components"); components != object.end() && components->is_array())
      for (const auto& component : *components) {
        const std::string type = TypeOf(component);
        if (type == "ComicsSwitcher") CheckSwitcher(path, Fields(component));
        else if (type == "Comics") CheckPanel(path, Fields(component));
      }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const auto& child : *children) Walk(child, path);
  }

  void CheckSwitcher(const std::string& path, const nlohmann::json& fields) {
    // Leading zeros are refused, so each number has one spelling and the comparison with the
    // file's number can be made on text.
    static const std::regex key("comics_(0|[1-9][0-9]*)");
    const auto value = fields.find("ComicsKey");
    const std::string text = value != fields.end() && value->is_string() ? value->get<std::string>() : std::string();
    std::smatch match;
    // The whole text has to match. A missing key or one that is no string was read as empty and
    // fails here as well.
    if (!std::regex_match(text, match, key))
      Bad(path, "ComicsSwitcher", "ComicsKey",
          "\"" + text + "\" is not \"comics_\" followed by the comics' number, the key its chapter's switch reads");
    // In "comics_3.json" the key "comics_4" is well formed but refused here, because "4" differs
    // from "3".
    if (!_number.empty() && match[1].str() != _number)
      Bad(path, "ComicsSwitcher", "ComicsKey", "\"" + text + "\" marks another comics than this screen's, \"comics_" + _number + "\"");
    const auto list = fields.find("Comics");
    if (list == fields.end() || !list->is_array() || list->empty())
      Bad(path, "ComicsSwitcher", "Comics", "the screen lists no panels");
    for (std::size_t i = 0; i < list->size(); ++i) {
      // The entry may refer to the object or to any of its components: both lead to the same
      // object, whose components are then searched for a panel. An entry that is no reference
      // gives -1 and finds nothing.
      const Found* found = Find(RefOf((*list)[i]));
      bool panel = false;
      if (found)
        if (auto components = found->Object->find("components"); components != found->Object->end() && components->is_array())
          for (const auto& component : *components)
            if (TypeOf(component) == "Comics") panel = true;
      if (!panel)
        Bad(path, "ComicsSwitcher", "Comics[" + std::to_string(i) + "]", "is no object of the scene with a Comics panel");
    }
  }

  void CheckPanel(const std::string& path, const nlohmann::json& fields) {
    const Found* animator = FieldRef(fields, "_animator");
    // The reference must name the component itself. An object's own id has no component and is
    // refused, even if that object carries an Animator. The tests run in this order so that no
    // null pointer is read.
    if (!animator || !animator->Component || TypeOf(*animator->Component) != "Animator")
      Bad(path, "Comics", "_animator", "the panel has no animator (a reference to an Animator of the scene)");
    const Found* audio = FieldRef(fields, "_audio");
    if (!audio || !audio->Component || TypeOf(*audio->Component) != "AudioSource")
      Bad(path, "Comics", "_audio", "the panel has no sound (a reference to an AudioSource of the scene)");
    // Reached only with a valid audio component, since Bad does not return.
    const nlohmann::json& sound = Fields(*audio->Component);
    const auto clip = sound.find("clip");
    if (clip == sound.end() || !clip->is_string() || clip->get<std::string>().empty())
      Bad(path, "Comics", "_audio", "the panel's sound source \"" + audio->Path + "\" has no clip");
  }

  // An absent field, a malformed reference and an unknown id all give null, so callers report them
  // with one message.
  const Found* FieldRef(const nlohmann::json& fields, const char* field) const {
    const auto value = fields.find(field);
    return value == fields.end() ? nullptr : Find(RefOf(*value));
  }
  const Found* Find(long long id) const {
    // Index stores no negative id, so the -1 from RefOf can never match an entry.
    const auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : &it->second;
  }

  const nlohmann::json& _scene;
  const fs::path& _file;
  std::string _number;  // of a scene file "comics_<n>.json"
  // Entries must not be added after Index is done, as the checks hold pointers into the map's
  // values only while reading it.
  std::map<long long, Found> _ids;
};

}  // namespace

void CheckComicsScreens(const nlohmann::json& scene, const fs::path& file) {
  // A document that is no object passes without any check.
  if (!scene.is_object()) return;
  Checker(scene, file).Run();
}

}  // namespace ContentBuilder
