// holdfile: holds a file open for the end-to-end tests, as another program that reads it would.
//
// A console program run with `wine holdfile.exe PATH`. It opens the existing file PATH for
// reading without sharing it (no other program may open, replace or delete it meanwhile), prints
// "held" on a line of its own, and keeps the file open until its standard input ends, then
// closes it and exits 0. Exit code 1 on bad usage, 2 when the file cannot be opened.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: holdfile PATH\n");
    return 1;
  }
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  std::printf("held\n");
  std::fflush(stdout);
  char buffer[64];
  while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
  }
  CloseHandle(file);
  return 0;
}
