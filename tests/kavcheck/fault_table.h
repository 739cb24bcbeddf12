// kavcheck's fault tables: one fault on the good disc a row, with every finding kavcheck gives
// for it and the launcher's own outcome on the same folder. The tables are split as the checker
// is, by the stage of the launcher's reading (faults_*_test.cpp); each is run by FaultTest
// (fault_table_test.cpp), and together they name every check of the catalogue
// (check_catalogue_test.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/png_check.h"
#include "tests/kavcheck/disc_fixture.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/png_write.h"

namespace kav::kavcheck::testing {

// One fault on the good disc: every finding line kavcheck reports for it (the good disc gives
// none), its exit code, and beside them what the launcher itself does on the same folder
// (launcherOutcome), so that neither can change without this table noticing. "{outside}" in a
// line stands for the folder beside the disc's (DiscTest::outside). A row that makes a file
// unreadable runs its check as an unprivileged user (DiscTest::asUser), also under root.
struct Fault {
  const char* name;
  void (*apply)(DiscTest&);
  std::vector<std::string> findings;
  int exitCode;
  std::string launcher;
  int click = 1;                         // the button the launcher's outcome clicks
  const char* launcherFolder = "MENU";   // where autorun.inf starts the launcher
  const char* heading = nullptr;         // a menu heading line the report must hold
  const char* checked = nullptr;         // the folder below the disc's root kavcheck is given
                                         // (nullptr: the disc's root)
  FileSystem fileSystem = FileSystem::Joliet;  // the disc's, as --filesystem gives it
};

inline void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public DiscTest, public ::testing::WithParamInterface<Fault> {};

// The tables, one for each stage.
const std::vector<Fault>& autorunFaults();
const std::vector<Fault>& menuTextFaults();
const std::vector<Fault>& pictureFaults();
const std::vector<Fault>& linkFaults();
const std::vector<Fault>& layoutFaults();
const std::vector<Fault>& nameFaults();
const std::vector<Fault>& menuGraphFaults();
inline std::vector<const std::vector<Fault>*> allFaultTables() {
  return {&autorunFaults(), &menuTextFaults(), &pictureFaults(), &linkFaults(),
          &layoutFaults(), &nameFaults(), &menuGraphFaults()};
}

// The finding lines of a text report: every line but the first, the last and the menu headings.
inline std::vector<std::string> findingLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  std::getline(in, line);
  for (; std::getline(in, line);) {
    if (line.compare(0, 5, "menu ") == 0 || line.compare(0, 10, "kavcheck: ") == 0) continue;
    lines.push_back(line);
  }
  return lines;
}

// Replaces line `number` (from 1) of a menu.
inline std::vector<std::string> withLine(std::vector<std::string> lines, std::size_t number,
                                  const std::string& text) {
  lines.at(number - 1) = text;
  return lines;
}

// A PNG of width x height half-transparent red pixels.
inline std::string pngOf(std::uint32_t width, std::uint32_t height) {
  return encodePng(rgbaImage(width, height, std::vector<std::uint32_t>(width * height, 0x80FF0000u)));
}

// `png` with the size in its header set to width x height, the header's CRC made right again.
inline std::string pngWithSize(std::string png, std::uint32_t width, std::uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xFF);
    png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xFF);
  }
  const std::uint32_t crc = pngCrc(std::string_view(png).substr(12, 17));
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
  return png;
}

// The good disc with button 2 as b2u.png holding `normal`, and sound PNG hover and pressed
// pictures beside it.
inline void pngButton(DiscTest& d, const std::string& normal) {
  d.write("MENU/automenu.ini", menuFile(withLine(mainMenuLines(), 13, "b2u.png")));
  d.write("MENU/b2u.png", normal);
  d.write("MENU/b2o.png", pngOf(60, 20));
  d.write("MENU/b2d.png", pngOf(60, 20));
}

}  // namespace kav::kavcheck::testing
