// kavcheck: checks a disc folder before it is burnt.
//
//   kavcheck [--json] FOLDER
//   kavcheck --version
//
// FOLDER is the folder that will be the disc's root (with autorun.inf), or the launcher's own
// folder (with automenu.ini). The report goes to standard output: lines for a person, or with
// --json one JSON document. Exit code 0 when nothing would show a user an error, 1 when
// something would, 2 when the check cannot run (bad usage, no such folder, no menu file).
// --version prints "kavcheck " and the Kavetta version (KAV_VERSION, the project's version).
#include <cstdio>
#include <string>

#include "tools/kavcheck/disc_check.h"
#include "tools/kavcheck/png_decoder.h"
#include "tools/kavcheck/report.h"

#ifdef _WIN32
#include "platform/png_check.h"
#include "platform/win32/win32_png.h"
#endif

namespace {

#ifdef _WIN32
// A PNG decodes as the launcher decodes it on this system: through GDI+, loaded from the
// system directory on the first PNG.
bool decodesWithGdiplus(const std::string& bytes) {
  const kav::PngCheck check = kav::checkPng(bytes);
  if (check.fault != kav::PngFault::None || !check.info) return false;
  const kav::win32::DecodedPng decoded =
      kav::win32::decodePng(bytes, static_cast<int>(check.info->width),
                            static_cast<int>(check.info->height));
  if (decoded.bitmap == nullptr) return false;
  DeleteObject(decoded.bitmap);
  return true;
}
const kav::kavcheck::PngDecoder kDecoder = decodesWithGdiplus;
#else
const kav::kavcheck::PngDecoder kDecoder = kav::kavcheck::decodesWithLibpng;
#endif

constexpr const char* kUsage =
    "usage: kavcheck [--json] FOLDER\n"
    "       kavcheck --version\n"
    "  FOLDER  the folder that will be the disc's root, or the launcher's own folder\n"
    "  --json  one JSON document instead of report lines\n"
    "exit code: 0 no error, 1 a user would see an error, 2 the check cannot run\n";

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--json") {
      json = true;
    } else if (argument == "--help" || argument == "-h" || argument == "/?") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (argument == "--version" && argc == 2) {
      std::fputs("kavcheck " KAV_VERSION "\n", stdout);
      return 0;
    } else if (folder == nullptr && !(argument.size() > 1 && argument[0] == '-')) {
      folder = argv[i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (folder == nullptr) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  const kav::kavcheck::CheckResult result = kav::kavcheck::checkDisc(folder, kDecoder);
  const std::string report =
      json ? kav::kavcheck::jsonReport(result) : kav::kavcheck::textReport(result);
  std::fputs(report.c_str(), result.cannotRun && !json ? stderr : stdout);
  return kav::kavcheck::exitCode(result);
}
