// Four hooks of the MinGW C runtime, replaced by ones that do what the runtime's own do in
// these programs, without the code of cases that never arise in them.
//
// The unhandled-exception filter (_gnu_exception_handler) that start-up hands to
// SetUnhandledExceptionFilter: the runtime's turns a crash (an access violation, an illegal
// instruction, a floating-point fault) into a call of the handler that the program set with
// signal(), and otherwise passes the crash on to the filter that was there before it. The
// programs never call signal(), so every signal keeps its default and the runtime's filter only
// ever passes the crash on, as this one does.
//
// The math error handler (_matherr): start-up installs the runtime's, which prints the error on
// stderr, only when the program defines __MINGW_INSTALL_DEBUG_MATHERR as 1; these programs do
// not, so it is never installed, and it brought fprintf along. This one does nothing more than
// the C library does without a handler: the result stands, as the function returned it.
// For the same reason no handler is ever set (__mingw_setusermatherr, which start-up calls only
// then), so the runtime's math functions find none to report an error to
// (__mingw_raise_matherr): both do nothing here, and the C library's __setusermatherr is no
// longer imported.
//
// The thread callback (__mingw_TLScallback) that the runtime's thread-local storage support
// calls as the process and each thread start and end: the runtime's resets the floating-point
// unit of each new thread (_fpreset) and runs the destructors that a thread library registered
// for its thread-local keys (___w64_mingwthr_add_key_dtor), under a critical section of its
// own. The programs link no thread library (the binary check "runtime" says so) and register
// none, so only the reset is left. Should anything come to register one, the linker would take
// the runtime's object for it and stop at its second definition of this callback.
//
// Linked into each shipped program directly (not from a library), so the linker takes these
// and not the runtime's objects (crt_handler.o, merr.o, usermatherr.o, tlsthrd.o), whose
// symbols the programs reach must all be here.
#if defined(__MINGW32__) && !defined(__cpp_exceptions)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

struct _exception;

extern "C" {

// The filter that was installed before start-up installed _gnu_exception_handler (start-up
// stores what SetUnhandledExceptionFilter returned here).
LPTOP_LEVEL_EXCEPTION_FILTER __mingw_oldexcpt_handler = nullptr;

LONG WINAPI _gnu_exception_handler(EXCEPTION_POINTERS* exception) {
  return __mingw_oldexcpt_handler != nullptr ? __mingw_oldexcpt_handler(exception)
                                             : EXCEPTION_CONTINUE_SEARCH;
}

int __cdecl _matherr(struct _exception*) { return 0; }

void __mingw_setusermatherr(int(__cdecl*)(struct _exception*)) {}

void __mingw_raise_matherr(int, const char*, double, double, double) {}

void __cdecl _fpreset(void);

BOOL __cdecl __mingw_TLScallback(HANDLE, DWORD reason, LPVOID) {
  if (reason == DLL_THREAD_ATTACH) _fpreset();
  return TRUE;
}

}  // extern "C"

#endif
