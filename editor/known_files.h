// The menu files whose bytes this editor last read or wrote, by path: WRITE replaces a file
// without asking only while it still holds what the editor knows of it. Anything else there
// (another menu, this one changed on the disc by someone else) is the author's to decide.
//
// Paths are Windows paths as the editor names them; two that differ only in the capitals of
// their letters are one file. A file is known by its size and a 64-bit digest of its bytes, so
// knowing even a large file costs a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kav::editor {

class KnownMenuFiles {
 public:
  // Forgets every file: another menu is opened.
  void forget() { files_.clear(); }
  // The file at `path` holds `bytes`, read or written just now by the editor.
  void remember(const std::string& path, const std::string& bytes);
  // True when the editor last saw `bytes` in the file at `path`.
  bool holds(const std::string& path, const std::string& bytes) const;
  // True when the editor has read or written the file at `path` since it forgot.
  bool knows(const std::string& path) const;
  // True when the editor last saw `size` bytes in the file at `path`.
  bool hasSize(const std::string& path, std::uint64_t size) const;

 private:
  struct Known {
    std::string path;
    std::size_t size = 0;
    std::uint64_t digest = 0;
  };
  const Known* find(const std::string& path) const;
  std::vector<Known> files_;
};

}  // namespace kav::editor
