/*
 * Gives the registry what it needs to build skeletal views from scene data: a factory and a
 * function that reads the authored fields. Each view keeps the references the factory captured, so
 * the library, clock and log must outlive the views too.
 */
#include "platform/skeleton/RegisterComponents.h"

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldReader.h"
#include "platform/skeleton/SkeletalView.h"

namespace Skeleton {

void RegisterComponents(Engine::ComponentRegistry& registry, SkeletonLibrary& library, const Engine::ITime& time,
                        Engine::ILog& log) {
  registry.RegisterFactory(
      "SkeletalView", [&library, &time, &log] { return std::make_unique<SkeletalView>(library, time, log); },
      [](Engine::Component& c, const Engine::FieldReader& f) {
        // The cast is unchecked, so this reader must only be handed components its own factory
        // made.
        auto& view = static_cast<SkeletalView&>(c);
        view.SetSkeletonName(f.String("skeleton"));
        if (view.SkeletonName().empty()) f.Fail("skeleton", "names no skeleton");
        view.SetStartAnimation(f.String("animation"));
        view.SetTimeScale(f.Float("timeScale", 1));
        view.SetInitialFlipX(f.Bool("flipX", false));
        view.SetEnabled(f.Bool("enabled", true));
      });
}

}  // namespace Skeleton
