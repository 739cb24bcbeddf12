// kavrun.exe: the menu launcher. Its menu window (the window "Form1") does the whole start-up in
// its load handler.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "launcher/menu_window.h"
#include "platform/win32/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kav::win32::hardenProcess();
  auto services = kav::win32::createWin32Services("Kavetta Vurorur");
  kav::launcher::MenuWindow form(*services);
  services->attachWindow(form.window());
  form.window().load();
  return kav::win32::runMessageLoop();
}
