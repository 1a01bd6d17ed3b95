#pragma once
#include <cstdint>
#include <memory>

#include "kernel/Interfaces/IScreenSleep.h"
#include "platform/core/Math.h"

namespace Render {
class Texture;
}

namespace Game::UserSettings {

enum class CursorMode : int32_t { Auto = 0, ForceSoftware = 1 };

// The window's full-screen switch and the mouse cursor, as the screen settings drive them, and
// the screen's sleep, which the pack downloads hold off.
class IScreenDevice : public Interfaces::IScreenSleep {
 public:
  virtual ~IScreenDevice() = default;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // No texture restores the system cursor; `hotSpot` is the pointing spot of the picture, in pixels
  // from its top-left corner.
  virtual void SetCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot, CursorMode mode) = 0;
};

// Remembers what it was told: the headless run has no window to switch.
class NullScreenDevice final : public IScreenDevice {
 public:
  void SetFullScreen(bool fullScreen) override { FullScreen = fullScreen; }
  void SetCursor(std::shared_ptr<const Render::Texture> texture, Engine::Vec2 hotSpot, CursorMode mode) override {
    CursorTexture = std::move(texture);
    CursorHotSpot = hotSpot;
    Mode = mode;
    ++CursorChanges;
  }
  void SetNeverSleep(bool neverSleep) override { NeverSleep = neverSleep; }

  bool FullScreen = false;
  std::shared_ptr<const Render::Texture> CursorTexture;
  Engine::Vec2 CursorHotSpot;
  CursorMode Mode = CursorMode::Auto;
  int CursorChanges = 0;
  bool NeverSleep = false;
};

}  // namespace Game::UserSettings
