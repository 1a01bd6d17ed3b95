/*
 * Stands in for a real hint bubble and records what it receives: the last type and position, a
 * copy of each row, and a log of call names in order, so a test can check both content and
 * sequence. Nothing clears the records, so they grow for as long as the object lives.
 */
#pragma once
// A hint bubble that keeps what it was told, for the states' own hint tests.
#include <string>
#include <vector>

#include "kernel/UIHint/IUIHint.h"
#include "kernel/UIHint/UIRowDefinition.h"

namespace StatesTest {

class RecordingHint final : public Game::UI::IUIHint {
 public:
  void SetType(Game::UI::UIHintType type) override {
    _type = type;
    _calls.push_back("SetType " + ToString(type));
  }
  // Answers Give until SetType is called, from the initial value of _type.
  Game::UI::UIHintType GetHintType() const override { return _type; }
  void SetPosition(Engine::Vec3 position) override {
    _position = position;
    // Only the call is logged; the value has to be read through Position, which keeps the latest
    // one.
    _calls.push_back("SetPosition");
  }
  void AddRow(const Game::UI::UIRowDefinition& row) override {
    _rows.push_back(row);
    // Negative is tested first, so a row with both flags is logged as "AddRow negative".
    _calls.push_back(row.Negative ? "AddRow negative" : row.Slash ? "AddRow slash" : "AddRow");
  }
  void FitToScreen() override { _calls.push_back("FitToScreen"); }
  void FadeVeryFastOut() override { _calls.push_back("FadeVeryFastOut"); }

  Game::UI::UIHintType Type() const { return _type; }
  Engine::Vec3 Position() const { return _position; }
  const std::vector<Game::UI::UIRowDefinition>& Rows() const { return _rows; }
  const std::vector<std::string>& Calls() const { return _calls; }

 private:
  Game::UI::UIHintType _type = Game::UI::UIHintType::Give;
  Engine::Vec3 _position;
  std::vector<Game::UI::UIRowDefinition> _rows;
  std::vector<std::string> _calls;
};

}  // namespace StatesTest
