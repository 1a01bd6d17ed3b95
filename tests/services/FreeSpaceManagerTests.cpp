/*
 * Checks how a FreeSpaceManager turns the megabytes reported by a scripted disk into yes-or-no
 * answers and log lines, and what it does with a space error from the signal bus. Each test sets
 * the fake disk first and then builds a manager through the fixture, because construction already
 * queries the disk and logs the result. Later changes to the disk still reach an existing manager,
 * since it asks again on each check.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/FakeDiskSpace.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/FreeSpaceManager/Signals/SpaceErrorSignal.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Game::Managers::FreeSpaceManager::FreeSpaceManager;
using Game::Managers::FreeSpaceManager::Signals::SpaceErrorSignal;

class FreeSpaceManagerTest : public testing::Test, protected ServicesTest::ServicesWorld {
 protected:
  FreeSpaceManagerTest() { Bus.DeclareSignal<SpaceErrorSignal>(); }
  FreeSpaceManager Make() { return FreeSpaceManager(Disk, Bus, *Manager, Windows, engine->Log()); }

  Storage::FakeDiskSpace Disk;
};

TEST_F(FreeSpaceManagerTest, MoreThanTenWholeMegabytesIsEnoughAndAnUnknownAmountToo) {
  struct Case {
    std::optional<int64_t> Free;
    bool Enough;
  };
  // The limit is strict, so 10 fails and 11 passes. The values are megabytes, which makes 1 << 20
  // a terabyte.
  for (const Case& c : {Case{11, true}, Case{10, false}, Case{0, false}, Case{1 << 20, true}, Case{std::nullopt, true}}) {
    Disk.SetFreeMegabytes(c.Free);
    EXPECT_EQ(Make().IsAviabilityFreeSpace(), c.Enough) << (c.Free ? std::to_string(*c.Free) : "failed query");
  }
}

TEST_F(FreeSpaceManagerTest, TheFreeSpaceIsLoggedOnceAtConstructionAndAskedAnewEachTime) {
  Disk.SetFreeMegabytes(42);
  auto manager = Make();
  EXPECT_EQ(LogSink->Count("Available free space on device: 42 mb"), 1);
  Disk.SetFreeMegabytes(5);
  EXPECT_FALSE(manager.IsAviabilityFreeSpace()) << "a download may have used the room up since";

  Disk.SetFreeMegabytes(std::nullopt);
  Make();
  EXPECT_EQ(LogSink->Count("Can't access to aviable space."), 1);
}

TEST_F(FreeSpaceManagerTest, ANeedFitsWhenItIsBelowTheFreeMegabytes) {
  struct Case {
    int64_t Bytes;
    std::optional<int64_t> Free;
    bool Fits;
    const char* Line;
  };
  // Bytes are divided by 1048576 and the fraction is kept: 1572864 becomes 1.5, which is below 2
  // and fits. Zero against zero is refused because the need must be strictly smaller.
  const Case cases[] = {
      {5 * 1048576, 10, true, "Need space: 5 mb, available space: 10 mb"},
      {10 * 1048576, 10, false, "Need space: 10 mb, available space: 10 mb"},
      {1572864, 2, true, "Need space: 1.5 mb, available space: 2 mb"},
      {0, 0, false, "Need space: 0 mb, available space: 0 mb"},
      {1LL << 40, std::nullopt, true, nullptr},
  };
  for (const auto& c : cases) {
    Disk.SetFreeMegabytes(c.Free);
    auto manager = Make();
    // Drops the line logged by the constructor, so the count covers this call alone.
    LogSink->Clear();
    EXPECT_EQ(manager.AviabilityNeedSpace(c.Bytes), c.Fits) << c.Bytes;
    if (c.Line) {
      EXPECT_EQ(LogSink->Count(c.Line), 1) << c.Line;
    }
  }
}

TEST_F(FreeSpaceManagerTest, ASpaceErrorOutsideTheMenuIsOnlyLoggedAndDisposalStopsListening) {
  auto manager = Make();
  Bus.Fire(SpaceErrorSignal{});
  EXPECT_EQ(LogSink->Count("Need free space on device"), 0) << "not heard before initialisation";
  manager.Initialize();
  Bus.Fire(SpaceErrorSignal{});
  EXPECT_EQ(LogSink->Count("Need free space on device"), 1);
  EXPECT_TRUE(Windows.GenericErrorArgs.empty()) << "the game is not in the menu";
  manager.Dispose();
  Bus.Fire(SpaceErrorSignal{});
  EXPECT_EQ(LogSink->Count("Need free space on device"), 1);
}

}  // namespace
