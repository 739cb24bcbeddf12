// What a program does when the C++ runtime must end it (an exception nothing catches, such as
// running out of memory): a message box says so, and the program ends with exit code 1, as
// after any error it cannot recover from (Win32Services::fatalError).
//
// The GNU runtime's own handler for this (__gnu_cxx::__verbose_terminate_handler) writes the
// exception's demangled type to stderr, which a GUI program does not have, and brings the whole
// demangler and a printf along: more than a fifth of the launcher's size. This file defines
// that handler itself, so the linker takes the runtime's from nowhere.
//
// Linked into each program directly (not from a library), so it is always part of the link.
#include <exception>

#if defined(__GLIBCXX__) && defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  // No allocation here: the memory may be gone.
  MessageBoxA(nullptr, "The program has met an error it cannot recover from and ends.", nullptr,
              MB_ICONSTOP | MB_TOPMOST | MB_SYSTEMMODAL | MB_SETFOREGROUND);
  ExitProcess(1);
}

}  // namespace __gnu_cxx

#endif
