// runtimefault: a program linked as the shipped programs are (the same release options, linker
// script and terminate handler) that meets an error inside the C++ runtime at once, so that the
// end-to-end tests can see how such a program ends.
//
//   runtimefault memory   asks operator new for more memory than a 32-bit process can have
//                         (the runtime throws std::bad_alloc)
//   runtimefault length   asks a std::string for more than its largest size (the runtime
//                         throws std::length_error)
//
// Nothing catches either, so the runtime ends the program through its terminate handler: a
// message box, then exit code 1. Exit code 0 when the runtime did not throw (it must), 2 for an
// unknown argument.
#include <cstddef>
#include <cstring>
#include <string>

namespace {
char* volatile kept = nullptr;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "memory") == 0) {
    volatile std::size_t size = static_cast<std::size_t>(-1) - 15;  // all of 4 GiB, nearly
    kept = new char[size];  // kept, so the compiler cannot leave the allocation out
    return 0;
  }
  if (std::strcmp(argv[1], "length") == 0) {
    std::string text;
    volatile std::size_t size = text.max_size();
    text.reserve(size + 1);
    return text.capacity() > size ? 0 : 3;
  }
  return 2;
}
