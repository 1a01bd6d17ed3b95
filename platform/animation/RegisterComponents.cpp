#include "platform/animation/RegisterComponents.h"

#include <memory>

#include "platform/animation/AnimationData.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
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
          animator.SetController(library.LoadController(name));
        } catch (const AnimationDataError& e) {
          f.Fail("controller", e.what());
        }
        animator.SetSpeed(f.Float("speed", 1));
        animator.SetEnabled(f.Bool("enabled", true));
      });
}

}  // namespace Animation
