/*
 * Loads clips and controllers from packaged JSON and keeps them for the library's lifetime.
 * Loading a controller calls back into LoadClip for the clips its states name, so controllers that
 * name the same clip share one object.
 */
#include "platform/animation/AnimationLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationData.h"
#include "platform/core/PackagedData.h"

namespace Animation {

namespace {

// The parser is told not to throw; bad JSON comes back as a discarded value and is reported with
// the path.
nlohmann::json ReadJson(const Engine::IPackagedData& data, const std::string& path, const char* what) {
  auto text = data.ReadText(path);
  if (!text) throw AnimationDataError(path + ": no such " + what);
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) throw AnimationDataError(path + ": not JSON");
  return json;
}

}  // namespace

std::shared_ptr<const ClipData> AnimationLibrary::LoadClip(const std::string& name) {
  if (auto found = _clips.find(name); found != _clips.end()) return found->second;
  const std::string path = std::string(ClipFolder) + "/" + name + ".json";
  auto clip = std::make_shared<const ClipData>(ParseClip(ReadJson(_data, path, "clip"), name, path));
  // Stored only once parsing has succeeded, so a missing or refused file is tried again on the
  // next request.
  _clips.emplace(name, clip);
  return clip;
}

std::shared_ptr<const ControllerData> AnimationLibrary::LoadController(const std::string& name) {
  if (auto found = _controllers.find(name); found != _controllers.end()) return found->second;
  const std::string path = std::string(ControllerFolder) + "/" + name + ".json";
  auto controller = std::make_shared<const ControllerData>(ParseController(
      ReadJson(_data, path, "animator controller"), name, path, [this](const std::string& clip) { return LoadClip(clip); }));
  _controllers.emplace(name, controller);
  return controller;
}

}  // namespace Animation
