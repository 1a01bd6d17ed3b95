#pragma once

namespace Engine {
class ComponentRegistry;
class ILog;
class ITime;
}  // namespace Engine

namespace Skeleton {

class SkeletonLibrary;

// Makes "SkeletalView" available to scene data. Authored fields: skeleton (its name), animation (the
// one it starts with), timeScale (1), flipX (false), enabled. Every view finds its skeleton in
// `library` and steps on `time`'s frame time; they and `log` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, SkeletonLibrary& library, const Engine::ITime& time,
                        Engine::ILog& log);

}  // namespace Skeleton
