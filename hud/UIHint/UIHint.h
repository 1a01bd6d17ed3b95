#pragma once
#include <string>
#include <vector>

#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/UIRowDefinition.h"

namespace Game::UI {

// A hint bubble. For now it keeps what it was told: its type, its position, its rows and how many
// times it was fitted to the screen; the bubble's look comes with the hint manager.
class UIHint final : public IUIHint {
 public:
  void SetType(UIHintType type) override {
    _type = type;
    _calls.push_back("SetType " + ToString(type));
  }
  void SetPosition(Engine::Vec3 position) override {
    _position = position;
    _calls.push_back("SetPosition");
  }
  void AddRow(const UIRowDefinition& row) override {
    _rows.push_back(row);
    _calls.push_back(row.Negative ? "AddRow negative" : row.Slash ? "AddRow slash" : "AddRow");
  }
  void FitToScreen() override { _calls.push_back("FitToScreen"); }

  UIHintType Type() const { return _type; }
  Engine::Vec3 Position() const { return _position; }
  const std::vector<UIRowDefinition>& Rows() const { return _rows; }
  // Every call in order ("SetType Give", "SetPosition", "AddRow negative", "FitToScreen").
  const std::vector<std::string>& Calls() const { return _calls; }

 private:
  UIHintType _type = UIHintType::Give;
  Engine::Vec3 _position;
  std::vector<UIRowDefinition> _rows;
  std::vector<std::string> _calls;
};

}  // namespace Game::UI
