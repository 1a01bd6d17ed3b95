#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/di/IInitializable.h"

namespace Engine {
class AsyncQueue;
class ILog;
}  // namespace Engine
namespace Render {
class Texture;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UserSettings {

class IScreenDevice;

// Full screen and the custom mouse cursor, stored with the active profile and applied on every
// write.
class ScreenSettings final : public DI::IInitializable {
 public:
  static constexpr const char* CursorPath = "Cursor/MouseCursor";
  static constexpr Engine::Vec2 CursorHotSpot{0.2f, 0.93f};
  // Reads a packaged picture; none when it is missing or no picture.
  using TextureLoader = std::function<std::shared_ptr<const Render::Texture>(std::string_view path)>;

  // The cursor picture loads through `async` (it arrives in a later frame's async step). `log` must
  // outlive the pending load.
  ScreenSettings(Managers::SaveManager::ISaveManager& saveManager, IScreenDevice& screen, Engine::AsyncQueue& async,
                 TextureLoader loadTexture, Engine::ILog& log);
  ~ScreenSettings() override;

  bool Fullscreen() const { return _fullscreen; }
  // Stores the flag, writes it to the active profile's storage when there is one, switches the screen.
  void SetFullscreen(bool fullscreen);
  bool CustomCursor() const { return _customCursor; }
  // Writes it to the active profile's storage when there is one, stores the flag; off restores the
  // system cursor, on loads the picture and then draws it as a software cursor.
  void SetCustomCursor(bool customCursor);

  // The profile's values (full screen on and the cursor off when never stored); both on without a
  // profile. Written back and applied.
  void Initialize() override;

 private:
  Managers::SaveManager::ISaveManager& _saveManager;
  IScreenDevice& _screen;
  Engine::AsyncQueue& _async;
  TextureLoader _loadTexture;
  Engine::ILog& _log;
  bool _fullscreen = false;
  bool _customCursor = false;
  // Goes up with each cursor write, so a picture that arrives after the cursor was switched off
  // again is dropped. Shared with the pending load, which may outlive this object.
  std::shared_ptr<uint64_t> _cursorRequest = std::make_shared<uint64_t>(0);
};

}  // namespace Game::UserSettings
