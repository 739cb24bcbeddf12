// kavedit.exe: the menu editor. Its control panel (the window "Form2") starts it in its load
// handler.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <memory>

#include "editor/panel.h"
#include "platform/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kav::win32::hardenProcess();
  InitCommonControls();
  auto services = kav::win32::createWin32Services("Kavetta Vurorur Programmer");
  // On the heap (a frame of a page or more would step over the stack's guard page) and never
  // destroyed: the editor ends through Services::endProgram (ExitProcess), and should the
  // message loop end instead, the process ends right after it, which frees everything at once.
  kav::editor::Panel& form = *new kav::editor::Panel(*services);
  services->attachWindow(form.window());
  form.window().load();
  return kav::win32::runMessageLoop();
}
