// Lets the programs start on Windows XP although the static thread library of the MinGW-w64
// runtime (winpthreads, which libstdc++ uses) calls GetTickCount64, a Windows Vista function.
// A program importing it would not even load on XP.
//
// This file defines the import's address slot itself, so the linker takes no GetTickCount64
// import from kernel32. The slot points to a function that calls the real GetTickCount64 where
// Windows has one, and on XP widens GetTickCount's 32-bit count (which wraps after 49.7 days).
//
// Linked into each program directly (not from a library), so it is always part of the link.
#if defined(__MINGW32__) && defined(__i386__)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/win32/system_library.h"

namespace {

using kav::win32::systemFunction;

using TickCount64Function = ULONGLONG(WINAPI*)();

// Plain globals, not function-local statics: their guards would need the thread library that
// calls this function.
TickCount64Function systemTickCount64 = nullptr;
bool lookedUp = false;
DWORD lastTickCount = 0;
ULONGLONG wraps = 0;

ULONGLONG WINAPI tickCount64() {
  if (!lookedUp) {
    systemTickCount64 =
        systemFunction<TickCount64Function>(GetModuleHandleA("kernel32.dll"), "GetTickCount64");
    lookedUp = true;
  }
  if (systemTickCount64 != nullptr) return systemTickCount64();
  // The programs run on one thread, so no other caller can interleave here.
  const DWORD now = GetTickCount();
  if (now < lastTickCount) wraps += 0x100000000ULL;
  lastTickCount = now;
  return wraps + now;
}

}  // namespace

// The name the i386 import library gives the slot of kernel32's GetTickCount64.
extern "C" TickCount64Function kavTickCount64Slot __asm__("__imp__GetTickCount64@0");
TickCount64Function kavTickCount64Slot = tickCount64;

#endif
