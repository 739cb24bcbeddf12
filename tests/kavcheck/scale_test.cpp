// kavcheck on discs of many or large menus: memory that does not grow with the number of menus,
// and time that grows with it in proportion (printed as a ratio within one run, for a person to
// read; no time is asserted).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"

namespace kav::kavcheck {
namespace {

using testing::bmpBytes;
using testing::DiscTest;

// Where the many files go: in memory (/dev/shm) where there is such a place.
std::filesystem::path scratch(const std::string& name) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  return base / ("kavcheck-" + name + "-" + std::to_string(DiscTest::processId()));
}

// A disc whose start menu leads through `count` sub-menus auto0.ini, auto1.ini, ... one after
// the other, the last back to the start menu (or, when `lastCloses`, closing the menu); each
// menu's reserved line 9 holds `padding` bytes.
void writeChain(const std::filesystem::path& root, int count, std::size_t padding,
                bool lastCloses = false) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "MENU");
  auto write = [&root](const std::string& name, const std::string& bytes) {
    std::ofstream(root / "MENU" / name, std::ios::binary) << bytes;
  };
  write("back.bmp", bmpBytes(200, 150));
  write("b1u.bmp", bmpBytes(60, 20));
  const std::string reserved(padding, 'x');
  auto menu = [&reserved](const std::string& link) {
    return testing::menuFile({"Chain", "back.bmp", "0", "10", "10", "10", "0", "0", reserved, "",
                              "b1u.bmp", link, "", ""});
  };
  write("automenu.ini", menu("auto0.ini"));
  for (int i = 0; i < count; ++i) {
    write("auto" + std::to_string(i) + ".ini",
          menu(i + 1 < count ? "auto" + std::to_string(i + 1) + ".ini"
                             : lastCloses ? "" : "automenu.ini"));
  }
}

// Under AddressSanitizer a process's memory is mostly the sanitizer's (its shadow, and freed
// blocks it holds back to catch late uses): what kavcheck holds cannot be measured there. The
// sanitizer run of the test command leaves these tests out (CMakePresets.json); they run in
// the host run.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif

// The most memory, in KiB, that a child process checking `root` ever held.
long peakKibToCheck(const std::filesystem::path& root) {
  const pid_t child = ::fork();
  if (child == 0) {
    const CheckResult result = checkDisc(root);
    ::_exit(result.cannotRun ? 3 : 0);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return usage.ru_maxrss;
}

// Five menus of 16 MiB each take no more memory than one does (a menu's bytes are let go once
// it is checked), give or take a fraction of one.
TEST(LargeMenus, MemoryDoesNotGrowWithTheirNumber) {
  if (!kMemoryMeasurable) GTEST_SKIP() << "memory is the sanitizer's here";
  constexpr std::size_t kMenuBytes = 16u << 20;
  const std::filesystem::path one = scratch("one-large");
  const std::filesystem::path five = scratch("five-large");
  writeChain(one, 1, kMenuBytes);
  writeChain(five, 5, kMenuBytes);
  const long peakOne = peakKibToCheck(one);
  const long peakFive = peakKibToCheck(five);
  std::filesystem::remove_all(one);
  std::filesystem::remove_all(five);
  std::printf("[ memory    ] 2 menus of 16 MiB: %ld KiB at most; 6 of them: %ld KiB\n", peakOne,
              peakFive);
  EXPECT_LT(peakFive, peakOne + static_cast<long>(kMenuBytes / 1024 / 2));
}

// One menu of 60 MiB (its reserved line) takes at most twice its size beside what a small menu
// takes, give or take 2 MiB of buffers: the file is read into one buffer of its size, the
// document holds its header lines beside it, and kavcheck copies neither again (it took 4 times
// the file, then 5.7 with a buffer grown by doubling).
TEST(LargeMenus, MemoryStaysWithinTwiceTheLargestFile) {
  if (!kMemoryMeasurable) GTEST_SKIP() << "memory is the sanitizer's here";
  constexpr std::size_t kMenuBytes = 60u << 20;
  const std::filesystem::path small = scratch("small");
  const std::filesystem::path large = scratch("sixty");
  writeChain(small, 0, 0);
  writeChain(large, 0, kMenuBytes);
  const long peakSmall = peakKibToCheck(small);
  const long peakLarge = peakKibToCheck(large);
  std::filesystem::remove_all(small);
  std::filesystem::remove_all(large);
  std::printf("[ memory    ] a small menu: %ld KiB at most; one of 60 MiB: %ld KiB (%.1f times "
              "the file beside the small one)\n",
              peakSmall, peakLarge,
              static_cast<double>(peakLarge - peakSmall) / (kMenuBytes / 1024.0));
  EXPECT_LT(peakLarge - peakSmall, static_cast<long>((2 * kMenuBytes + (2u << 20)) / 1024));
}

// Time for a chain of 4,000 sub-menus against a chain of 1,000: about 4 when it grows in
// proportion to the number of menus.
TEST(ChainedMenus, TimeGrowsWithTheirNumber) {
  auto seconds = [](int count) {
    const std::filesystem::path root = scratch("chain-" + std::to_string(count));
    writeChain(root, count, 0);
    const auto start = std::chrono::steady_clock::now();
    const CheckResult result = checkDisc(root);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove_all(root);
    EXPECT_FALSE(result.cannotRun);
    EXPECT_EQ(result.report.menus.size(), static_cast<std::size_t>(count) + 1);
    return took.count();
  };
  const double small = seconds(1000);
  const double large = seconds(4000);
  std::printf("[ benchmark ] 1,000 chained sub-menus in %.2f s, 4,000 in %.2f s: ratio %.1f\n",
              small, large, large / small);
  ::testing::Test::RecordProperty("ratio", std::to_string(large / small));
}

// Time for a chain of 16,000 sub-menus of which only the last closes the menu, against a chain
// of 2,000: about 8 when "has a way out" spreads back along the chain in time proportional to
// it (each menu's way out is learnt from the one after it, so a walk forward that asks again
// at every menu would take the square).
TEST(ChainedMenus, WaysOutSpreadBackInTimeWithTheirNumber) {
  auto seconds = [](int count) {
    const std::filesystem::path root = scratch("closing-chain-" + std::to_string(count));
    writeChain(root, count, 0, true);
    const auto start = std::chrono::steady_clock::now();
    const CheckResult result = checkDisc(root);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::filesystem::remove_all(root);
    EXPECT_FALSE(result.cannotRun);
    for (const Finding& finding : result.report.findings) {
      EXPECT_NE(finding.check, "no-way-out") << finding.file;
    }
    return took.count();
  };
  const double small = seconds(2000);
  const double large = seconds(16000);
  std::printf("[ benchmark ] 2,000 chained sub-menus closing at the end in %.2f s, 16,000 in "
              "%.2f s: ratio %.1f (in proportion: 8)\n",
              small, large, large / small);
  ::testing::Test::RecordProperty("ratio", std::to_string(large / small));
}

}  // namespace
}  // namespace kav::kavcheck
