/*
 * Registers two factories, each a function that creates the component and one that fills it from
 * authored fields. Bad data is reported through the field reader's Fail with the name of the field
 * at fault. The lambdas hold references to the time, the log and the library, not copies.
 */
#include "platform/animation/RegisterComponents.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationData.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"

namespace Animation {

void RegisterComponents(Engine::ComponentRegistry& registry, AnimationLibrary& library, const Engine::ITime& time,
                        Engine::ILog& log) {
  registry.RegisterFactory(
      "Animator", [&time, &log] { return std::make_unique<Animator>(time, log); },
      [&library](Engine::Component& c, const Engine::FieldReader& f) {
        auto& animator = static_cast<Animator&>(c);
        const std::string name = f.String("controller");
        if (name.empty()) f.Fail("controller", "names no animator controller");
        try {
          // Loader errors are turned into a failure of the "controller" field, so the report
          // points at the scene data that named it.
          animator.SetController(library.LoadController(name));
        } catch (const AnimationDataError& e) {
          f.Fail("controller", e.what());
        }
        animator.SetSpeed(f.Float("speed", 1));
        animator.SetEnabled(f.Bool("enabled", true));
      });
  registry.RegisterFactory(
      "ClipPlayer", [&time, &log] { return std::make_unique<ClipPlayer>(time, log); },
      [](Engine::Component& c, const Engine::FieldReader& f) {
        auto& player = static_cast<ClipPlayer&>(c);
        if (!f.Has("clips")) return;
        const nlohmann::json& clips = f.Raw("clips");
        if (!clips.is_array()) f.Fail("clips", "is not a list of clips");
        for (size_t i = 0; i < clips.size(); ++i) {
          const nlohmann::json& clip = clips[i];
          const std::string field = "clips[" + std::to_string(i) + "]";
          // The order matters: the object test must come before the key lookup, and the lookup
          // before reading the value, since indexing a const json object by a missing key is
          // undefined. The code below reads the name as a string and so relies on Fail not
          // returning.
          if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string() ||
              clip["name"].get<std::string>().empty())
            f.Fail(field, "needs a \"name\"");
          const std::string name = clip["name"].get<std::string>();
          // Checked before adding, because AddClip would quietly replace the earlier clip of that
          // name.
          if (player.FindClip(name)) f.Fail(field, "repeats the clip name \"" + name + "\"");
          try {
            player.AddClip(std::make_shared<const ClipData>(ParseClip(clip, name, f.Where())));
          } catch (const AnimationDataError& e) {
            f.Fail(field, e.what());
          }
        }
        player.SetEnabled(f.Bool("enabled", true));
      });
}

}  // namespace Animation
