// The parts of the C++ runtime that the shipped programs reach but that would only ever run
// for an exception, replaced by ones that end the program at once.
//
// The programs are built without exceptions (-fno-exceptions) and nothing in them catches one.
// Still the standard library's containers and strings call the runtime's throw helpers
// (std::__throw_length_error when a string would outgrow its largest size, std::__throw_bad_alloc
// from operator new), and the library's own objects, built with exceptions, hold catch and
// clean-up code for them. Linked from the runtime, those bring the exception classes, the
// throw machinery, the DWARF unwinder, emulated thread-local storage and, through it, the POSIX
// thread library: nearly a third of each program, for code that only ends the program.
//
// Each replacement here ends the program exactly as an exception that nothing catches does:
// through the program's terminate handler (quiet_terminate.cpp), which shows its message box
// and ends with exit code 1. Nothing is unwound, as nothing was before: with no handler to
// find, the runtime called the terminate handler before it unwound a frame.
//
// Linked into each shipped program directly (not from a library), so that the linker takes
// these definitions and looks for none of them in the runtime's libraries. The definitions of
// a symbol the runtime also defines must all be here: the linker would otherwise pull the
// runtime's object for one missing symbol and stop at the others, defined twice.
//
// The programs run one thread, so the guards of function-local statics are plain flags. The
// C runtime's pseudo-relocator, for data imports the programs do not have, is replaced too.
//
// Only in builds without exceptions (the release builds): a build with them keeps the runtime's
// own machinery.
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

#if defined(__GLIBCXX__) && defined(_WIN32) && !defined(__cpp_exceptions)

namespace {

[[noreturn]] void endProgram() {
  __gnu_cxx::__verbose_terminate_handler();
  std::abort();  // not reached: the handler ends the process
}

}  // namespace

// --- The throw helpers of libstdc++ (its functexcept.o and functional.o) -----------------------

namespace std {

void __throw_bad_exception() { endProgram(); }
void __throw_bad_alloc() { endProgram(); }
void __throw_bad_array_new_length() { endProgram(); }
void __throw_bad_cast() { endProgram(); }
void __throw_bad_typeid() { endProgram(); }
void __throw_logic_error(const char*) { endProgram(); }
void __throw_domain_error(const char*) { endProgram(); }
void __throw_invalid_argument(const char*) { endProgram(); }
void __throw_length_error(const char*) { endProgram(); }
void __throw_out_of_range(const char*) { endProgram(); }
void __throw_out_of_range_fmt(const char*, ...) { endProgram(); }
void __throw_runtime_error(const char*) { endProgram(); }
void __throw_range_error(const char*) { endProgram(); }
void __throw_overflow_error(const char*) { endProgram(); }
void __throw_underflow_error(const char*) { endProgram(); }
void __throw_bad_function_call() { endProgram(); }

}  // namespace std

// --- Allocation: operator new ends the program where the runtime's would throw bad_alloc -------
//
// No new-handler is ever installed by the programs, so the runtime's operator new would throw at
// the first failed malloc; these end the program there instead.

void* operator new(std::size_t size) {
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) endProgram();
  return memory;
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

// --- The exception ABI: reached only from the runtime's catch and clean-up code ----------------
//
// With the throw helpers above, no exception is ever raised, so none of these is ever called
// for one; each ends the program should it be called all the same.

struct _Unwind_Exception;
struct _Unwind_Context;

extern "C" {

void* __cxa_allocate_exception(std::size_t) noexcept { endProgram(); }
void __cxa_free_exception(void*) noexcept { endProgram(); }
void __cxa_throw(void*, void*, void (*)(void*)) { endProgram(); }
void* __cxa_begin_catch(void*) noexcept { endProgram(); }
void __cxa_end_catch() { endProgram(); }
void __cxa_rethrow() { endProgram(); }
void* __cxa_get_exception_ptr(void*) noexcept { endProgram(); }
void __cxa_call_unexpected(void*) { endProgram(); }
void __cxa_call_terminate(_Unwind_Exception*) noexcept { endProgram(); }
void __cxa_pure_virtual() { endProgram(); }
void __cxa_deleted_virtual() { endProgram(); }
void _Unwind_Resume(_Unwind_Exception*) { endProgram(); }
int __gxx_personality_v0(int, int, unsigned long long, _Unwind_Exception*, _Unwind_Context*) {
  endProgram();
}

// Guards of function-local statics, for one thread: a guard's first byte says "initialised".
int __cxa_guard_acquire(unsigned long long* guard) {
  return *reinterpret_cast<volatile unsigned char*>(guard) == 0 ? 1 : 0;
}
void __cxa_guard_release(unsigned long long* guard) {
  *reinterpret_cast<volatile unsigned char*>(guard) = 1;
}
void __cxa_guard_abort(unsigned long long*) {}

}  // extern "C"

// --- The C runtime's pseudo-relocator --------------------------------------------------------
//
// Before main, the MinGW runtime patches each place where the program reads data that a DLL
// exports without the program having asked for an import (a pseudo-relocation). The programs
// import only functions, so the list the linker makes is empty (the binary check "runtime" says
// so); the runtime's relocator, with its error reporting and printf, would never act. This one
// ends the program at once should the list ever hold an entry.

extern "C" {
extern char __RUNTIME_PSEUDO_RELOC_LIST__;
extern char __RUNTIME_PSEUDO_RELOC_LIST_END__;

void _pei386_runtime_relocator() {
  if (&__RUNTIME_PSEUDO_RELOC_LIST__ != &__RUNTIME_PSEUDO_RELOC_LIST_END__) endProgram();
}
}  // extern "C"

// std::terminate itself, for code that calls it (a noexcept boundary, a pure virtual call).
namespace std {
void terminate() noexcept { endProgram(); }

// What a control block of std::make_shared asks when the programs, built without run-time type
// information, look for its deleter: whether `tag` is make_shared's own tag. The runtime's
// definition sits in an object with the mutexes of atomic shared_ptr operations, which would
// bring the thread library and exception classes along. The tag is one object, so its address
// tells it.
#if !defined(__cpp_rtti)
bool _Sp_make_shared_tag::_S_eq(const type_info& tag) noexcept { return &tag == &_S_ti(); }
#endif
}  // namespace std

#endif
