#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/storage/MemoryPlayerPrefs.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/NetworkManager/Signals/NetworkForceCheckSignal.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/services/BuiltContent.h"

namespace WindowsTest {

// The packaged game booted to its menu with its real saves and content delivery: pack 1 from the
// packaged data, pack 2 from the scripted content server, the reachability check against it.
struct PackagedMenuKit {
  static constexpr const char* Url = "http://127.0.0.1:8642/";

  Storage::MemoryPlayerPrefs Prefs;
  std::unique_ptr<FrameTest::FrameTestWorld> World;

  PackagedMenuKit() {
    const auto& built = FrameTest::BuiltContent::Get();
    if (!built.Ok()) {
      ADD_FAILURE() << built.Output();
      return;
    }
    FrameTest::WorldOptions options;
    options.DataFolder = built.Data().string();
    options.Prefs = &Prefs;
    options.ContentDelivery = true;
    World = std::make_unique<FrameTest::FrameTestWorld>(options);
    World->BootToMenu();
  }
  bool Ready() const { return World && !testing::Test::HasFatalFailure(); }

  Game::Managers::NetworkManager::NetworkManager& Network() {
    return World->Resolve<Game::Managers::NetworkManager::NetworkManager>();
  }
  // The server answers from now on, and a check has found it.
  bool BringNetworkBack() {
    World->http.Respond(Url, 200, "");
    World->Bus().Fire(Game::Managers::NetworkManager::Signals::NetworkForceCheckSignal{});
    return World->RunUntil([&] { return Network().IsNetworkAviability(); }, 120);
  }
  static std::string PackFileUrl(const std::string& file) {
    return std::string(Url) + FrameTest::BuiltContent::Version + "/Windows/" + file;
  }
  // Every file of the server folder is answered with its bytes.
  void ServePacks() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(FrameTest::BuiltContent::Get().Server())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      World->http.Respond(PackFileUrl(entry.path().filename().string()), 200, bytes.str());
    }
  }
  bool IsOpen(const Game::UI::Windows::IWindow& window) {
    for (auto* open : World->Windows().OpenedWindows)
      if (open == &window) return true;
    return false;
  }
  // Frames of the world's 1/30 s.
  static int FramesOf(double seconds) { return static_cast<int>(seconds * 30 + 0.5); }
};

}  // namespace WindowsTest
