// The kept replays: the best few parks (fewest hits, then quickest), one file each; what falls out of
// the ranking is removed, damaged files are skipped with a log line and left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "replay/ReplayLibrary.h"

namespace {

using replay::Replay;
using replay::ReplayLibrary;

// Offers small made-up parks to a ReplayLibrary in a temporary folder, then checks the ranking it
// lists and the files it leaves on disk. Park sets the hits and seconds that decide the rank, and
// Ranking reduces the library's list to those pairs for comparison. The order of the offers
// matters, since each verdict depends on what earlier ones left in the folder.
Replay Park(int hits, float seconds, std::int64_t date) {
  Replay r;
  r.header.scene = "ParkingCity";
  r.header.hits = hits;
  r.header.seconds = seconds;
  r.header.date = date;
  r.steps.resize(3);
  r.keyframes.push_back({0, {}});
  return r;
}

class ReplayLibraryTest : public ::testing::Test {
 protected:
  // The folder is removed but not created, so a test starts without one and the first kept park
  // has to make it.
  ReplayLibraryTest()
      : dir(std::filesystem::temp_directory_path() /
            (std::string("curbside-replay-library-test-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir);
    log.SetConsoleLevel(spdlog::level::off);
  }
  ~ReplayLibraryTest() override { std::filesystem::remove_all(dir); }

  static std::vector<std::pair<int, float>> Ranking(const ReplayLibrary& library) {
    std::vector<std::pair<int, float>> out;
    for (const auto& e : library.List()) out.push_back({e.header.hits, e.header.seconds});
    return out;
  }
  std::size_t FilesOnDisk() const {
    // The empty braces become the end iterator. Every entry counts, whatever its type, and a
    // missing folder throws, so call this only after a park has been kept.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }

  std::filesystem::path dir;
  platform::Log log;
};

TEST_F(ReplayLibraryTest, KeepsTheBestParksFewestHitsThenQuickest) {
  ReplayLibrary library(dir, log, 3);
  EXPECT_TRUE(library.List().empty()) << "no folder yet";
  EXPECT_TRUE(library.Offer(Park(2, 30, 100)));
  EXPECT_TRUE(library.Offer(Park(0, 55, 101)));
  EXPECT_TRUE(library.Offer(Park(1, 20, 102)));
  using Ranks = std::vector<std::pair<int, float>>;
  EXPECT_EQ(Ranking(library), (Ranks{{0, 55}, {1, 20}, {2, 30}}));

  // With three places taken, 0 hits in 40 s goes first and 2 hits in 30 s drops out.
  EXPECT_TRUE(library.Offer(Park(0, 40, 103))) << "beats the worst";
  EXPECT_EQ(Ranking(library), (Ranks{{0, 40}, {0, 55}, {1, 20}}));
  EXPECT_EQ(FilesOnDisk(), 3u) << "the pushed-out file is removed";

  EXPECT_FALSE(library.Offer(Park(1, 25, 104))) << "worse than all three";
  // Hits and seconds equal the last entry's and only the date differs, so a newcomer must be
  // strictly better.
  EXPECT_FALSE(library.Offer(Park(1, 20, 105))) << "a tie with the worst keeps the older one";
  EXPECT_EQ(Ranking(library), (Ranks{{0, 40}, {0, 55}, {1, 20}}));

  const auto best = library.List().front();
  const std::optional<Replay> loaded = library.Load(best);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->steps.size(), 3u);
}

TEST_F(ReplayLibraryTest, ADamagedFileIsSkippedWithItsReasonAndNotRemoved) {
  ReplayLibrary library(dir, log, 2);
  // This has to come first: it creates the folder, which the streams below can't do.
  ASSERT_TRUE(library.Offer(Park(1, 30, 100)));
  const auto damaged = dir / "park-1.replay";
  // Nine bytes: the whole magic and half of the two-byte version, so the file passes as a replay
  // and then ends too early.
  std::ofstream(damaged, std::ios::binary) << "CURBRPLY\x01";
  std::ofstream(dir / "notes.txt") << "not a replay, not looked at";

  platform::LogCapture capture(log);
  EXPECT_EQ(library.List().size(), 1u);
  EXPECT_TRUE(capture.Contains("park-1.replay' skipped: truncated"));
  EXPECT_FALSE(capture.Contains("notes.txt"));

  // The limit is 2 and two .replay files already exist, but the damaged one takes no place, so
  // both good parks remain listed.
  EXPECT_TRUE(library.Offer(Park(0, 30, 101)));
  EXPECT_TRUE(std::filesystem::exists(damaged)) << "a file that does not load is the player's, kept";
  EXPECT_EQ(library.List().size(), 2u);
}

}  // namespace
