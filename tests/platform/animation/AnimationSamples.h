#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationEventListener.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/RegisterComponents.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

// A small dinosaur graph: it idles, walks while "speed" is above 0.5, is hit while "action" is on,
// waves once on "hello" and goes back to idling when a one-off clip has played.
inline const char* DinoController = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "action", "type": "bool"},
    {"name": "hello", "type": "trigger"},
    {"name": "mood", "type": "int", "default": 2}
  ],
  "start": "idle",
  "states": [
    {"name": "idle", "clip": "DinoIdle", "transitions": [
      {"to": "walk", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.5}]}]},
    {"name": "walk", "clip": "DinoWalk", "transitions": [
      {"to": "idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.5}]}]},
    {"name": "hit", "clip": "DinoHit", "transitions": [
      {"to": "idle", "exitTime": 1, "conditions": [{"parameter": "action", "mode": "ifNot"}]}]},
    {"name": "wave", "clip": "DinoWave", "transitions": [{"to": "idle", "exitTime": 1}]},
    {"name": "sulk", "clip": "DinoWave", "transitions": [
      {"to": "idle", "conditions": [{"parameter": "mood", "mode": "notEqual", "value": 0}]}]}
  ],
  "anyState": [
    {"to": "wave", "conditions": [{"parameter": "hello", "mode": "if"}]},
    {"to": "hit", "conditions": [{"parameter": "action", "mode": "if"}]},
    {"to": "sulk", "conditions": [{"parameter": "mood", "mode": "equals", "value": 0}]}
  ]
})";

inline const char* DinoIdle = R"({"length": 1, "loop": true, "curves": [
  {"path": "", "property": "sprite", "keys": [
    {"time": 0, "value": {"atlas": "Dino", "name": "Idle0"}}, {"time": 0.5, "value": {"atlas": "Dino", "name": "Idle1"}}]}
]})";

// A 0.4 s loop: two steps a loop, the body bobbing up and down.
inline const char* DinoWalk = R"({"length": 0.4, "loop": true,
  "curves": [
    {"path": "", "property": "sprite", "keys": [
      {"time": 0, "value": {"atlas": "Dino", "name": "Walk0"}}, {"time": 0.2, "value": {"atlas": "Dino", "name": "Walk1"}}]},
    {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 1, 0]},
                                                      {"time": 0.4, "value": [0, 0, 0]}]}
  ],
  "events": [{"time": 0.35, "function": "OnAnimatorEvent", "text": "right"},
             {"time": 0.15, "function": "step", "text": "left"}]
})";

// A one-off 0.5 s blow: the spark shows from 0.2 s, the dinosaur squashes, "hit" at 0.25 s.
inline const char* DinoHit = R"({"length": 0.5,
  "curves": [
    {"path": "Body/Spark", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.2, "value": true}]},
    {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 0.5, 1]}]}
  ],
  "events": [{"time": 0.25, "function": "hit"}]
})";

inline const char* DinoWave = R"({"length": 0.3, "curves": [
  {"path": "", "property": "sprite", "keys": [{"time": 0, "value": {"atlas": "Dino", "name": "Wave"}}]}]})";

// Calls down every moment it answers into `calls` as "function:text".
struct RecordingListener final : Animation::AnimationEventListener {
  RecordingListener(std::vector<std::string>& calls, const std::vector<std::string>& functions) {
    for (const std::string& function : functions)
      Handle(function, [&calls, function](const std::string& text) { calls.push_back(function + ":" + text); });
  }
  // Answers `function` with `action` instead.
  void Answer(const std::string& function, Handler action) { Handle(function, std::move(action)); }
};

// A headless engine whose packaged data holds the dinosaur's controller and clips, with "Animator"
// and "SpriteRenderer" registered.
struct AnimatorFixture : EngineFixture {
  AnimatorFixture() {
    Data->AddText("animations/controllers/Dino.json", DinoController);
    Data->AddText("animations/clips/DinoIdle.json", DinoIdle);
    Data->AddText("animations/clips/DinoWalk.json", DinoWalk);
    Data->AddText("animations/clips/DinoHit.json", DinoHit);
    Data->AddText("animations/clips/DinoWave.json", DinoWave);
    Render::RegisterComponents(engine->Registry(), Sprites);
    Animation::RegisterComponents(engine->Registry(), Library, engine->Time(), engine->Log());
  }

  // A dinosaur "Dino(Clone)" with its animator and renderer on the root, a child "Body" and under it
  // "Spark"; `listen` adds a listener answering "step", "hit" and "OnAnimatorEvent" before it plays.
  Engine::GameObject& Instantiate(bool listen = true, const std::string& controller = "Dino") {
    const std::string path = "prefabs/dino" + std::to_string(++_templates) + ".json";
    Data->AddText(path, R"({"name": "Dino", "components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "fields": {"controller": ")" + controller + R"("}}],
        "children": [{"name": "Body", "children": [{"name": "Spark"}]}]})");
    auto prefab = engine->GetAssets().LoadPrefab(path);
    auto& dino = engine->Builder().Instantiate(*prefab, &World().Create("Level"), std::nullopt);
    if (listen) dino.Add<RecordingListener>(Calls, std::vector<std::string>{"step", "hit", "OnAnimatorEvent"});
    return dino;
  }
  static Animation::Animator& AnimatorOf(Engine::GameObject& object) { return *object.Get<Animation::Animator>(); }
  static std::string Sprite(const Engine::GameObject& object) {
    const auto* renderer = object.Get<Render::SpriteRenderer>();
    return renderer && renderer->AtlasSprite() ? renderer->AtlasSprite()->Name : "";
  }

  FakeImageDecoder Decoder;
  Render::SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  Animation::AnimationLibrary Library{*Data};
  std::vector<std::string> Calls;

 private:
  int _templates = 0;
};
