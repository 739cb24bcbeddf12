// The file-presence test's threshold, which the programs and kavcheck share.
#pragma once

#include <cstddef>

namespace kav {

// A file counts as present when the file-presence test (Services::presentFileName) gives a
// name of at least this many characters: menu files, backgrounds, hover and pressed images,
// sounds, the editor's files. A button's normal image needs fewer (menufile/launcher_facts.h).
inline constexpr std::size_t kPresentNameMinimum = 4;

}  // namespace kav
