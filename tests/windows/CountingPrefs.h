/*
 * Passes preference calls on to an in-memory store and counts the saves, then boots a test game
 * over that store. The count includes any save made while booting, so a test of a single action
 * has to compare with the count taken before it.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/MemoryPlayerPrefs.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/windows/LevelWindowsKit.h"

namespace WindowsTest {

// Stored preferences that count how often they are written.
class CountingPrefs final : public Storage::IPlayerPrefs {
 public:
  bool Has(std::string_view key) const override { return _inner.Has(key); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return _inner.GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override { _inner.SetString(key, value); }
  void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
  std::vector<std::string> Keys() const override { return _inner.Keys(); }
  bool Save() override {
    // Counted before the inner store answers, so a save that fails counts too.
    ++Saves;
    return _inner.Save();
  }
  int Saves = 0;

 private:
  Storage::MemoryPlayerPrefs _inner;
};

// The game booted to its menu over counted preferences.
struct CountedWorld {
  CountingPrefs Prefs;
  // Must stay declared after Prefs: the world is given a pointer to it while being built, and is
  // destroyed first.
  FrameTest::FrameTestWorld World{Options(Prefs)};

  CountedWorld() { World.BootToMenu(); }
  static FrameTest::WorldOptions Options(CountingPrefs& prefs) {
    FrameTest::WorldOptions options = BootedWorld::Options();
    options.Prefs = &prefs;
    return options;
  }
};

}  // namespace WindowsTest
