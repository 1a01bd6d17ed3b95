#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/skeleton/SkeletonData.h"

// A skeleton as the placeholder is authored: a looping idle of four frames, a one-off hit with an
// event, a looping interact.
inline nlohmann::json SampleSkeletonJson() {
  return nlohmann::json::parse(R"({
    "atlas": "EnvironmentSkeleton",
    "animations": [
      {"name": "idle", "duration": 1, "loop": true, "frames": ["Idle0", "Idle1", "Idle2", "Idle3"]},
      {"name": "hit", "duration": 0.5, "frames": ["Hit0", "Hit1"], "events": [{"name": "hit", "time": 0.25}]},
      {"name": "interact", "duration": 0.4, "loop": true, "frames": ["Interact0"]}
    ]})");
}

inline std::shared_ptr<const Skeleton::SkeletonData> SampleSkeleton(const std::string& name = "Placeholder") {
  return std::make_shared<const Skeleton::SkeletonData>(Skeleton::ParseSkeletonData(SampleSkeletonJson(), name, name));
}
