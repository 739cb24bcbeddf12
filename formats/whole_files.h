// Reading and writing a whole file: the one file operation the menu file's reader and writer
// need of the platform. Services (platform/services.h) offers it with the others.
//
// Paths are Windows paths ("D:\MENU\automenu.ini"), bytes are the file's bytes as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kav {

// The largest file a whole-file read takes: menu files are a few kilobytes, and even an
// uncompressed 24-bit bitmap of 4096 x 4096 pixels is 48 MiB. Anything larger is refused
// rather than read into memory.
inline constexpr std::size_t kMaxWholeFileBytes = 64u * 1024u * 1024u;

class WholeFiles {
 public:
  virtual ~WholeFiles() = default;

  // Whole-file read: every byte, or nothing when the file cannot be opened or read. The
  // programs' own platform refuses a file larger than kMaxWholeFileBytes.
  virtual std::optional<std::string> readWholeFile(const std::string& path) = 0;

  // Whole-file write: creates or replaces `path` with exactly `bytes`. Writes to a temporary
  // file beside it first, so a failure leaves any old file as it was. False on failure.
  virtual bool writeWholeFile(const std::string& path, const std::string& bytes) = 0;
};

}  // namespace kav
