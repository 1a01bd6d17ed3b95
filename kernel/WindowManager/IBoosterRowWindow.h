#pragma once

namespace Engine {
class GameObject;
}

namespace Game::UI::Windows {

// A window that carries a row of booster slots: its "Content"/"BoostersSlots" object, none when its
// template has no such object.
class IBoosterRowWindow {
 public:
  virtual ~IBoosterRowWindow() = default;
  virtual Engine::GameObject* GetBoostersSlots() const = 0;
};

// The briefing before a level, where the player picks the boosters of its start.
class IBriefingBoosterRow : public IBoosterRowWindow {};
// The restart window after a lost level, which offers the same row.
class IRestartBoosterRow : public IBoosterRowWindow {};

}  // namespace Game::UI::Windows
