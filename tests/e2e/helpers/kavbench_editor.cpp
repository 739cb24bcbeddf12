// kavbench_editor: what one refresh of the editor's preview costs, measured against the
// launcher's entry into a button on the same menu.
//
//   kavbench_editor
//
// No argument: the editor's start-up would take any command line for a menu file to open.
// Run with wine from a disc folder that holds it beside a menu of 20 buttons (automenu.ini, the
// background, the buttons' normal images and the first two buttons' hover images), with a
// current directory that holds KAVprog.ini (so the editor's start-up shows no first-use box).
//
// It builds the real launcher window and the real editor panel and preview on the real Win32
// platform and runs both start-ups. Then it times 200 refreshes of the editor's 20-button preview
// (RefreshPreview after a change of the gap in the menu under edit, alternately 5 and 6 pixels:
// every slot after the first moves), 200 changes of the gap by its slider (the same refresh, and
// the slider and its label drawn again), and 200 entries into a button of the launcher
// (LButton_MouseMove alternately on slots 0 and 1), each followed by one event pass so that the
// windows also paint. All with QueryPerformanceCounter, in one run.
//
// It prints one line: "kavbench_editor: ... ratio R", R being the time of one refresh over the
// time of one entry; the slider's change and its ratio before it. It judges nothing: exit code 0 when both were measured, 1 when a start-up
// did not load 20 buttons.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "editor/panel.h"
#include "launcher/menu_window.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr int kButtons = 20;
constexpr int kRounds = 200;
constexpr int kWarmUp = 4;

double secondsSince(const LARGE_INTEGER& start, const LARGE_INTEGER& frequency) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

template <class Step>
double secondsPerStep(int rounds, Step step) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (int i = 0; i < kWarmUp; ++i) step(i);
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < rounds; ++i) step(i);
  return secondsSince(start, frequency) / rounds;
}

}  // namespace

int main() {
  const int rounds = kRounds;
  kav::win32::hardenProcess();
  auto services = kav::win32::createWin32Services("Kavetta Vurorur");

  // Both on the heap: a frame of a page or more would step over the stack's guard page.
  const auto launcherOwner = std::make_unique<kav::launcher::MenuWindow>(*services);
  kav::launcher::MenuWindow& launcher = *launcherOwner;
  services->attachWindow(launcher.window());
  launcher.window().load();
  services->eventPass();
  if (launcher.ButtNo != kButtons - 1) {
    std::fprintf(stderr, "kavbench_editor: the launcher loaded %d buttons\n", launcher.ButtNo + 1);
    return 1;
  }

  const auto panelOwner = std::make_unique<kav::editor::Panel>(*services);
  kav::editor::Panel& panel = *panelOwner;
  services->attachWindow(panel.window());
  panel.window().load();
  services->eventPass();
  if (panel.buttonCount() != kButtons) {
    std::fprintf(stderr, "kavbench_editor: the editor read %d buttons\n", panel.buttonCount());
    return 1;
  }

  // The preview's own refresh: the gap changed in the menu under edit, as the slider's handler
  // changes it, without the slider's own redraw.
  const double refreshSeconds = secondsPerStep(rounds, [&](int i) {
    panel.menu.gap = i % 2 == 0 ? 6 : 5;
    panel.RefreshPreview();
    services->eventPass();
  });
  // The whole change by the slider: the slider and its label drawn again too.
  const double sliderSeconds = secondsPerStep(rounds, [&](int i) {
    panel.HScroll2.setValue(i % 2 == 0 ? 6 : 5);  // its change handler runs RefreshPreview
    services->eventPass();
  });
  const double entrySeconds = secondsPerStep(rounds, [&](int i) {
    launcher.LButton_MouseMove(i % 2, 0, 0, 0, 0);
    services->eventPass();
  });

  std::printf(
      "kavbench_editor: %d refreshes of a 20-button preview after a gap change: %.3f ms each "
      "(by the gap's slider, drawn again too: %.3f ms, ratio %.2f); %d entries into a button of "
      "the launcher: %.3f ms each; ratio %.2f\n",
      rounds, refreshSeconds * 1000, sliderSeconds * 1000, sliderSeconds / entrySeconds, rounds,
      entrySeconds * 1000, refreshSeconds / entrySeconds);
  std::fflush(stdout);
  ExitProcess(0);
}
