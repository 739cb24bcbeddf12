// kavcheck: checks a disc folder before it is burnt.
//
//   kavcheck [--json] [--strict] [--codepage N] [--filesystem joliet|iso9660|udf] FOLDER
//   kavcheck --version
//   kavcheck --list-checks
//
// FOLDER is the folder that will be the disc's root (with autorun.inf), or the launcher's own
// folder (with automenu.ini). The report goes to standard output: lines for a person, or with
// --json one JSON document. Exit code 0 when nothing would show a user an error, 1 when
// something would (with --strict also when there is a warning), 2 when the check cannot run
// (bad usage, no such folder, no menu file).
// --filesystem names the disc's file system, which decides the names it keeps (default joliet).
// --codepage N checks the disc as a machine of ANSI code page N shows it; without it, the code
// page of this machine (Windows) or 1252 (elsewhere).
// --version prints "kavcheck " and the Kavetta version (KAV_VERSION, the project's version).
// --list-checks prints every check the report can name, one a line, its name first
// (tools/kavcheck/checks.h), and exits with 0.
//
// On Windows the arguments are taken as Unicode and the report written as Unicode to a console;
// to a file or pipe the lines go in the system's ANSI code page and the JSON document in UTF-8.
// Elsewhere everything is UTF-8.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/kavcheck/checks.h"
#include "tools/kavcheck/code_page.h"
#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/picture_decoder.h"
#include "tools/kavcheck/report.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <ole2.h>

#include "platform/win32/win32_picture.h"
#endif

namespace {

#ifdef _WIN32
// A picture is what the launcher's own loader makes of it on this system: a PNG through GDI+,
// every other file through OleLoadPicture. Transparent when it blends (a PNG's alpha) or is
// drawn through a mask (icons, metafiles, transparent GIFs: no bitmap of its own).
std::optional<kav::kavcheck::DecodedPicture> decodesWithLaunchersLoader(const std::string& bytes) {
  const kav::PicturePtr picture = kav::win32::loadPictureFile(bytes, std::string());
  if (!picture) return std::nullopt;
  const auto& shown = static_cast<const kav::win32::Win32Picture&>(*picture);
  return kav::kavcheck::DecodedPicture{picture->widthPixels(), picture->heightPixels(),
                                       shown.translucent() || shown.opaqueBitmap() == nullptr};
}
const kav::kavcheck::PictureDecoder kDecoder = decodesWithLaunchersLoader;
#else
const kav::kavcheck::PictureDecoder kDecoder = kav::kavcheck::hostDecoder;
#endif

constexpr const char* kUsage =
    "usage: kavcheck [--json] [--strict] [--codepage N] [--filesystem FS] FOLDER\n"
    "       kavcheck --version\n"
    "       kavcheck --list-checks\n"
    "  FOLDER         the folder that will be the disc's root, or the launcher's own folder\n"
    "  --json         one JSON document instead of report lines\n"
    "  --strict       warnings fail the check too (exit code 1)\n"
    "  --codepage N   check the menus and names as a machine of ANSI code page N shows them:\n"
    "                 874, 932, 936, 949, 950 or 1250 to 1258 (default: "
#ifdef _WIN32
    "this machine's"
#else
    "1252"
#endif
    ")\n"
    "  --filesystem FS\n"
    "                 the disc's file system, which decides the names it keeps: joliet\n"
    "                 (default: names of up to 64 characters), iso9660 (plain: 8.3 names)\n"
    "                 or udf\n"
    "  --list-checks  every check, one a line: its name, how grave, what it means\n"
    "exit code: 0 no error, 1 a user would see an error (--strict: or a warning), 2 the check\n"
    "           cannot run\n";

#ifdef _WIN32
std::wstring wideOf(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      length);
  return wide;
}

std::string utf8Of(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                      length, nullptr, nullptr);
  return utf8;
}
#endif

// Writes UTF-8 `text` to `stream`: on Windows as Unicode to a console, else in the ANSI code
// page (`asUtf8`: UTF-8 as it is, for the JSON document).
void put(const std::string& text, std::FILE* stream, bool asUtf8) {
#ifdef _WIN32
  const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  std::fflush(stream);
  if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::wstring wide = wideOf(text);
    std::wstring lines;
    for (const wchar_t c : wide) {
      if (c == L'\n') lines += L'\r';
      lines += c;
    }
    DWORD written = 0;
    WriteConsoleW(handle, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    return;
  }
  if (!asUtf8) {
    const std::wstring wide = wideOf(text);
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                        length, nullptr, nullptr);
    std::fputs(ansi.c_str(), stream);
    return;
  }
#else
  (void)asUtf8;
#endif
  std::fputs(text.c_str(), stream);
}

// The arguments after the program name, in UTF-8.
std::vector<std::string> argumentsOf(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(utf8Of(wide[i]));
  if (wide != nullptr) LocalFree(wide);
#else
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
#endif
  return arguments;
}

// The code page `text` names, or 0 when it is no number.
int codePageNumber(const std::string& text) {
  if (text.empty() || text.size() > 5) return 0;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = argumentsOf(argc, argv);
  bool json = false;
  kav::kavcheck::CheckOptions options;
  options.codePage = kav::kavcheck::CodePage::machineDefault();
  const std::string* folder = nullptr;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--json") {
      json = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument == "--codepage") {
      const int number = i + 1 < arguments.size() ? codePageNumber(arguments[i + 1]) : 0;
      if (number == 0 || !kav::kavcheck::CodePage::known(number)) {
        put("kavcheck: --codepage takes one of 874, 932, 936, 949, 950, 1250 to 1258" +
                (i + 1 < arguments.size() ? ", not \"" +
                                                kav::kavcheck::escapeControls(arguments[i + 1]) +
                                                "\""
                                          : std::string()) +
                "\n",
            stderr, false);
        return 2;
      }
      options.codePage = number;
      ++i;
    } else if (argument == "--filesystem") {
      // Named in any case of letters, as Windows' own commands take their words.
      std::string name = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
      for (char& c : name) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      if (name == "joliet") {
        options.fileSystem = kav::kavcheck::FileSystem::Joliet;
      } else if (name == "iso9660") {
        options.fileSystem = kav::kavcheck::FileSystem::Iso9660;
      } else if (name == "udf") {
        options.fileSystem = kav::kavcheck::FileSystem::Udf;
      } else {
        put("kavcheck: --filesystem takes joliet, iso9660 or udf" +
                (i + 1 < arguments.size()
                     ? ", not \"" + kav::kavcheck::escapeControls(arguments[i + 1]) + "\""
                     : std::string()) +
                "\n",
            stderr, false);
        return 2;
      }
      ++i;
    } else if (argument == "--help" || argument == "-h" || argument == "/?") {
      put(kUsage, stdout, false);
      return 0;
    } else if (argument == "--version" && arguments.size() == 1) {
      put("kavcheck " KAV_VERSION "\n", stdout, false);
      return 0;
    } else if (argument == "--list-checks" && arguments.size() == 1) {
      put(kav::kavcheck::checkList(), stdout, false);
      return 0;
    } else if (folder == nullptr && !(argument.size() > 1 && argument[0] == '-')) {
      folder = &argument;
    } else {
      put(kUsage, stderr, false);
      return 2;
    }
  }
  if (folder == nullptr) {
    put(kUsage, stderr, false);
    return 2;
  }

#ifdef _WIN32
  // OleLoadPicture needs OLE on this thread, as the launcher has it.
  OleInitialize(nullptr);
#endif
  options.decodes = kDecoder;
  const kav::kavcheck::CheckResult result =
      kav::kavcheck::checkDisc(std::filesystem::u8path(*folder), options);
  const std::string report =
      json ? kav::kavcheck::jsonReport(result) : kav::kavcheck::textReport(result);
  put(report, result.cannotRun && !json ? stderr : stdout, json);
  return kav::kavcheck::exitCode(result);
}
