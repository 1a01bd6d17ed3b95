/*
 * Boots a level for one test and gives short ways into it. LevelObjects holds a LevelWorld built
 * from Options(), and the derived fixtures enter Gameplay in their SetUp. From there a name leads
 * to an object, the object to its container, and the container to the object's own signal bus. Log
 * and Complaints read what was logged.
 */
#pragma once
// A shipped level booted to Gameplay with its real scopes, and the ways into one object's scope.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/context/ContextSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "tests/rules/LevelWorld.h"

namespace ComponentsTest {

inline RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  // Tests that step a number of frames depend on this length.
  options.FrameDelta = 0.05;
  return options;
}

class LevelObjects : public testing::Test {
 protected:
  RulesTest::LevelWorld world{Options()};

  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("the level has no " + name);
    return *object;
  }
  DI::Container& Scope(Engine::GameObject& object) { return *world.Game->contexts->ContainerFor(object); }
  DI::SignalBus& ObjectBus(Engine::GameObject& object) { return Scope(object).Resolve<DI::SignalBus>(); }
  Engine::CapturingLogSink& Log() { return *world.Game->Log; }
  // Warnings and errors logged since the level began.
  std::vector<std::string> Complaints() {
    // A whole list lets a test catch an extra complaint as well as an absent one.
    std::vector<std::string> lines;
    for (const auto& entry : Log().Entries())
      if (entry.Level == Engine::LogLevel::Warning || entry.Level == Engine::LogLevel::Error) lines.push_back(entry.Text);
    return lines;
  }
};

}  // namespace ComponentsTest
