// The content builder's check of the map portals: a portal names its three states, each an object
// of the scene; anything else is refused with the file, the object and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "app/content_builder/MapPortalCheck.h"

namespace {

using nlohmann::json;

// Builds a map whose portal has children with the ids 11, 12 and 13. A null `states` leaves the
// StateList field out altogether, while any other value goes in as it is, even one that is not a
// list.
json MapWithPortal(json states) {
  json portal = {{"name", "Portal"},
                 {"components", {{{"type", "MapPortal"}, {"fields", {{"ActivePortalLevel", 2}}}}}},
                 {"children",
                  {{{"name", "Closed"}, {"id", 11}}, {{"name", "Opening"}, {"id", 12}}, {{"name", "Open"}, {"id", 13}}}}};
  if (!states.is_null()) portal["components"][0]["fields"]["StateList"] = std::move(states);
  return {{"objects", {{{"name", "MapCanvas"}}, portal}}};
}

// Starts from an explicit array, so that the result is a list even for no ids, and keeps the order
// given.
json Refs(std::initializer_list<int> ids) {
  json refs = json::array();
  for (int id : ids) refs.push_back({{"ref", id}});
  return refs;
}

// An empty string means the scene passed. Only runtime_error counts as a refusal: a JSON library
// exception is of another type, so it escapes and fails the test.
std::string Refusal(const json& scene) {
  try {
    ContentBuilder::CheckMapPortals(scene, "scenes/map_0.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(MapPortalCheck, APortalNamesThreeStatesOfTheScene) {
  EXPECT_EQ(Refusal(MapWithPortal(Refs({11, 12, 13}))), "");
  EXPECT_EQ(Refusal(json{{"objects", {{{"name", "MapCanvas"}}}}}), "") << "a map without a portal passes";
  // States are counted from 0 in the messages, so the bad third entry, 99, is reported as "state
  // 2".
  struct Case {
    const char* what;
    json states;
    const char* says;
  } cases[] = {
      {"no list", json(), "names its three states"},
      {"two states", Refs({11, 12}), "exactly 3 states (closed, opening, open), not 2"},
      {"four states", Refs({11, 12, 13, 11}), "not 4"},
      {"not a list", json("Closed"), "not a non-list"},
      {"a state that is no object", Refs({11, 12, 99}), "state 2 is no object of the scene"},
      {"a state that is no reference", json::array({json{{"ref", 11}}, json{{"ref", 12}}, json("Open")}),
       "state 2 is no object of the scene"},
  };
  for (const Case& c : cases) {
    const std::string refusal = Refusal(MapWithPortal(c.states));
    // The place and the reason are searched separately, so each refusal must name file, object and
    // field whatever its cause.
    EXPECT_NE(refusal.find("scenes/map_0.json: object \"Portal\" field \"StateList\": "), std::string::npos)
        << c.what << ": " << refusal;
    EXPECT_NE(refusal.find(c.says), std::string::npos) << c.what << ": " << refusal;
  }
}
