// The Win32 platform as the two programs' WinMain (and test helper programs) see it.
//
// This header keeps <windows.h> out: everything here is plain C++. A program's WinMain is
//
//   kav::win32::hardenProcess();
//   auto services = kav::win32::createWin32Services("Kavetta Vurorur");
//   kav::launcher::Form1 form(*services);
//   services->attachWindow(form.window());
//   form.window().load();
//   return kav::win32::runMessageLoop();
//
// Everything runs on the one thread that calls these functions (the user-interface thread).
#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace kav::win32 {

// The process settings a program on a removable disc needs, first thing in WinMain: DLLs load
// only from the system directory, never from the disc or the current directory
// (SetDllDirectoryA("") and SetDefaultDllDirectories where Windows has them), and a missing
// disc gives a failed call instead of a system dialog (SEM_FAILCRITICALERRORS).
void hardenProcess();

// The real services of this process. `programTitle` is the title of message boxes given none;
// it also names the instance marker that previousInstance() looks for, so create the services
// once, at start-up. Initialises OLE on the calling thread.
std::unique_ptr<Services> createWin32Services(std::string programTitle);

// Runs the window messages until the program's last window is gone (Services::unloadWindow or
// the user closing it). Returns the exit code for WinMain.
int runMessageLoop();

}  // namespace kav::win32
