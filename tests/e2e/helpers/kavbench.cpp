// kavbench: what entering a button costs the real launcher, measured against plain file reads.
//
//   kavbench [N]
//
// Run with wine from a disc folder that holds it beside a menu of 20 buttons (automenu.ini, the
// background, the buttons' normal images and the first two buttons' hover images); it is the
// launcher's own start-up that reads them, so kavbench must sit in a subdirectory of a drive.
//
// It builds the real launcher window on the real Win32 platform and runs its start-up, then
// times N entries into a button: LButton_MouseMove alternately on slots 0 and 1, each entry
// reloading the 20 normal images and the entered button's hover image, followed by one event
// pass so the pictures are also painted. Against that it times N rounds of reading the same 21
// files with CreateFileA and ReadFile, each round right after an entry. Both with
// QueryPerformanceCounter, in one run.
//
// It prints one line: "kavbench: ... ratio R", R being the time of one entry over the time of
// one round of reads. It judges nothing: exit code 0 when both were measured, 1 when the start-up
// did not load 20 buttons, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/menu_window.h"
#include "menufile/menu_rules.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr int kButtons = 20;
constexpr int kDefaultEntries = 200;
constexpr int kWarmUpEntries = 4;

double secondsSince(const LARGE_INTEGER& start, const LARGE_INTEGER& frequency) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

// Reads the whole file at `path`; false when it cannot be opened or read.
bool readFile(const std::string& path, std::vector<char>& buffer) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  buffer.resize(size);
  DWORD read = 0;
  const BOOL ok = size == 0 || ReadFile(file, buffer.data(), size, &read, nullptr);
  CloseHandle(file);
  return ok && read == size;
}

// The hover image the launcher shows for a normal image of an ASCII name (no lead bytes): the
// first of its names that is present.
std::string hoverImage(const std::string& normal) {
  return kav::menufile::firstPresentName(
      kav::menufile::hoverImageNames(normal, kav::LeadBytePredicate()),
      [](const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
      });
}

}  // namespace

int main(int argc, char** argv) {
  int entries = kDefaultEntries;
  if (argc > 2 || (argc == 2 && (entries = std::atoi(argv[1])) <= 0)) {
    std::fprintf(stderr, "usage: kavbench [N]\n");
    return 2;
  }
  kav::win32::hardenProcess();
  auto services = kav::win32::createWin32Services("Kavetta Vurorur");
  kav::launcher::MenuWindow form(*services);
  services->attachWindow(form.window());
  form.window().load();
  services->eventPass();
  if (form.ButtNo != kButtons - 1) {
    std::fprintf(stderr, "kavbench: the menu loaded %d buttons, not %d\n", form.ButtNo + 1,
                 kButtons);
    return 1;
  }

  // The files one entry reads: every normal image, and one hover image.
  std::vector<std::string> files;
  for (int slot = 0; slot < kButtons; ++slot) files.push_back(form.LButton[slot].tag);
  files.push_back(hoverImage(form.LButton[0].tag));

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);

  auto enter = [&](int entry) {
    form.LButton_MouseMove(entry % 2, 0, 0, 0, 0);
    services->eventPass();
  };
  std::vector<char> buffer;
  for (const std::string& path : files) {
    if (!readFile(path, buffer)) {
      std::fprintf(stderr, "kavbench: cannot read %s\n", path.c_str());
      return 1;
    }
  }
  for (int entry = 0; entry < kWarmUpEntries; ++entry) enter(entry);
  // Entries and rounds of reads take turns, so that both meet the same load of the machine.
  double enterSeconds = 0;
  double readSeconds = 0;
  LARGE_INTEGER start;
  for (int entry = 0; entry < entries; ++entry) {
    QueryPerformanceCounter(&start);
    enter(entry);
    enterSeconds += secondsSince(start, frequency);
    QueryPerformanceCounter(&start);
    for (const std::string& path : files) readFile(path, buffer);
    readSeconds += secondsSince(start, frequency);
  }
  enterSeconds /= entries;
  readSeconds /= entries;

  std::printf(
      "kavbench: %d entries into a button: %.3f ms each; reading the same %d files: %.3f ms; "
      "ratio %.2f\n",
      entries, enterSeconds * 1000, static_cast<int>(files.size()), readSeconds * 1000,
      enterSeconds / readSeconds);
  std::fflush(stdout);
  // No unload: the measurement is done, and the exit sound has no place in it.
  ExitProcess(0);
}
