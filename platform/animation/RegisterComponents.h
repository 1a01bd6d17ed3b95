#pragma once

namespace Engine {
class ComponentRegistry;
class ILog;
class ITime;
}  // namespace Engine

namespace Animation {

class AnimationLibrary;

// Makes "Animator" and "ClipPlayer" available to scene data. An animator's authored fields:
// controller (its name in `library`, required), speed (1), enabled. A clip player's: clips (a list
// of clips written as a clip file is, each with its "name"), enabled. Animators step on `time`'s scaled frame time; the library, the time
// and `log` must outlive the registry's use.
void RegisterComponents(Engine::ComponentRegistry& registry, AnimationLibrary& library, const Engine::ITime& time,
                        Engine::ILog& log);

}  // namespace Animation
