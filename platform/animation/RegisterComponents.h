#pragma once

namespace Engine {
class ComponentRegistry;
class ILog;
class ITime;
}  // namespace Engine

namespace Animation {

class AnimationLibrary;

// Makes "Animator" available to scene data. Authored fields: controller (its name in `library`,
// required), speed (1), enabled. Animators step on `time`'s scaled frame time; the library, the time
// and `log` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, AnimationLibrary& library, const Engine::ITime& time,
                        Engine::ILog& log);

}  // namespace Animation
