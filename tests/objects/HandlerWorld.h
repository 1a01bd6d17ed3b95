#pragma once
// Level 0 with objects made by hand (ObjectWorld) whose states carry a cost, a worker type and a
// hammer answer, and a journal of what each object's own bus says.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {

// A state with a cost, whose taps and finishes go into the world's journal.
class CostState : public Engine::Component,
                  public IState,
                  public KernelTest::InteractableDefaults<>,
                  public Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider,
                  public Game::Managers::BonusManager::IHammerBonusProvider {
 public:
  explicit CostState(TasksTest::Journal& journal) : _journal(journal) { Balance.WorkerCount = 1; }
  bool Interactable = true;
  bool BonusAvailable = true;
  Game::Entities::Settings::BalanceSettings Balance;

  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
  Engine::GameObject& GetSceneObject() override { return Component::GetGameObject(); }
  void OnInteractionFinished(int multiplier) override {
    _journal.push_back(fmt::format("finished {} x{}", Component::GetGameObject().Name(), multiplier));
  }
  bool IsInteractable() const override { return Interactable; }
  const Game::Entities::Settings::BalanceSettings* GetBalanceSettings() const override { return &Balance; }
  bool IsAvailableBonus() override { return BonusAvailable; }
  void ApplyHammerBonus(float) override {}

 private:
  TasksTest::Journal& _journal;
};

class HandlerWorld : public ObjectWorld {
 public:
  using ObjectWorld::ObjectWorld;

  // One object of one CostState, by `wayPoint`, initialised and attached there; its bus's availability signals go into
  // the journal as "<name> path 1", "<name> resources 0", "<name> available".
  template <typename S = StateController>
  Built<CostState> Object(const std::string& name, const std::string& wayPoint) {
    auto built = this->template Make<CostState, S>(name, wayPoint, 1, 0, nullptr, Notes);
    Hear(*built.Bus, name);
    built.Controller->Initialize();
    built.Aviability->Initialize();
    built.Controller->AttachToPath();
    return built;
  }
  void Hear(DI::SignalBus& bus, const std::string& name) {
    _heard.push_back(bus.Subscribe<ObjectSignals::PathAviabilityChangedSignal>(
        [this, name](const auto& s) { Notes.push_back(fmt::format("{} path {}", name, s.Flag ? 1 : 0)); }));
    _heard.push_back(bus.Subscribe<ObjectSignals::ResourcesAviabilityChangedSignal>(
        [this, name](const auto& s) { Notes.push_back(fmt::format("{} resources {}", name, s.Flag ? 1 : 0)); }));
    _heard.push_back(bus.Subscribe<ObjectSignals::AviabilityChangedSignal>(
        [this, name] { Notes.push_back(name + " available"); }));
  }
  // The journal's entries that start with one of `kinds`.
  TasksTest::Journal TakeOnly(const std::vector<std::string>& kinds) {
    TasksTest::Journal out;
    for (const auto& note : Take())
      for (const auto& kind : kinds)
        if (note.rfind(kind, 0) == 0) {
          out.push_back(note);
          break;
        }
    return out;
  }

 private:
  std::vector<DI::Subscription> _heard;
};

}  // namespace ObjectsTest
