#pragma once
#include <map>
#include <memory>
#include <string>

namespace Engine {
class IPackagedData;
}

namespace Animation {

struct ClipData;
struct ControllerData;

// The authored controllers and clips, read from the packaged data the first time an animator asks
// for one ("animations/controllers/<name>.json", "animations/clips/<name>.json") and shared from then
// on; clips are shared between the controllers that play them.
class AnimationLibrary {
 public:
  static constexpr const char* ControllerFolder = "animations/controllers";
  static constexpr const char* ClipFolder = "animations/clips";

  explicit AnimationLibrary(const Engine::IPackagedData& data) : _data(data) {}

  // Throw AnimationDataError naming the file when it is missing or refused.
  std::shared_ptr<const ControllerData> LoadController(const std::string& name);
  std::shared_ptr<const ClipData> LoadClip(const std::string& name);

 private:
  const Engine::IPackagedData& _data;
  std::map<std::string, std::shared_ptr<const ControllerData>> _controllers;
  std::map<std::string, std::shared_ptr<const ClipData>> _clips;
};

}  // namespace Animation
