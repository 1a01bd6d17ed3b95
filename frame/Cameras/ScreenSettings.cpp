/*
 * Applies the full-screen flag and the custom cursor to the screen device and writes both to the
 * active profile's storage. Full screen switches at once, while the cursor picture is loaded by a
 * queued job. Each cursor write takes a new request number, and a job acts only if its number is
 * still the latest.
 */
#include "frame/Cameras/ScreenSettings.h"

#include "frame/Cameras/IScreenDevice.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UserSettings {

ScreenSettings::ScreenSettings(Managers::SaveManager::ISaveManager& saveManager, IScreenDevice& screen,
                               Engine::AsyncQueue& async, TextureLoader loadTexture, Engine::ILog& log)
    : _saveManager(saveManager), _screen(screen), _async(async), _loadTexture(std::move(loadTexture)), _log(log) {}

// A job still queued finds the counter gone or its number outdated, and ends without touching the
// screen or the log.
ScreenSettings::~ScreenSettings() { ++*_cursorRequest; }

void ScreenSettings::SetFullscreen(bool fullscreen) {
  _fullscreen = fullscreen;
  if (auto* storage = _saveManager.GetActiveStorage()) storage->SetFullscreen(fullscreen);
  _screen.SetFullScreen(fullscreen);
}

void ScreenSettings::SetCustomCursor(bool customCursor) {
  if (auto* storage = _saveManager.GetActiveStorage()) storage->SetCustomCursor(customCursor);
  _customCursor = customCursor;
  // With the counter at 4, switching on takes number 5 and switching off at once raises it to 6;
  // the job holding 5 then sees the mismatch and leaves the system cursor in place.
  uint64_t request = ++*_cursorRequest;
  if (!customCursor) {
    _screen.SetCursor(nullptr, {0, 0}, CursorMode::Auto);
    return;
  }
  // Loaded without blocking: the picture is read in a later frame and only then becomes the cursor.
  std::weak_ptr<uint64_t> current = _cursorRequest;
  // The job captures these instead of `this`, because it may run after the settings object is
  // destroyed. The loader is copied for the same reason; the screen device is only pointed to.
  IScreenDevice* screen = &_screen;
  TextureLoader load = _loadTexture;
  Engine::ILog* log = &_log;
  _async.Add([current, request, screen, load, log] {
    auto latest = current.lock();
    if (!latest || *latest != request) return true;
    // A missing or broken picture leaves the default cursor, still drawn by the engine.
    std::shared_ptr<const Render::Texture> texture = load ? load(CursorPath) : nullptr;
    if (!texture)
      log->WarningF("The cursor picture \"{0}\" is missing or unreadable: the default cursor is shown instead",
                    CursorPath);
    screen->SetCursor(std::move(texture), CursorHotSpot, CursorMode::ForceSoftware);
    return true;
  });
}

void ScreenSettings::Initialize() {
  auto* storage = _saveManager.GetActiveStorage();
  // Going through the setters applies the values to the screen as well as to the fields, whose
  // initial false is not yet the real state.
  SetFullscreen(storage ? storage->GetFullscreen() : true);
  SetCustomCursor(storage ? storage->GetCustomCursor() : true);
}

}  // namespace Game::UserSettings
