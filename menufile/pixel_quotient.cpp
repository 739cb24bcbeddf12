// The text form of pixel quotients, which only the menu writer needs. An object file of its own,
// so a program that only reads menu files links no float-to-text conversion.
#include "menufile/menufile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kav::menufile {

std::string formatPixelQuotient(float quotient) {
  if (!std::isfinite(quotient)) return "0";
  if (quotient == std::floor(quotient)) {
    // Whole: its exact digits. Below 2^63 an int64 holds it exactly. Above, every fixed form
    // that reads back has the same length, and to_chars then gives the exact value.
    if (std::fabs(quotient) < 9.2e18f) {
      const auto whole = static_cast<std::int64_t>(quotient);
      return std::to_string(whole);  // -0.0 is 0 here, so never "-0"
    }
  }
  // The shortest plain decimal that reads back as this very float. It lies strictly between the
  // midpoints to the neighbouring floats, and every whole number near a fractional float is itself
  // a float, so its rounded-down value is that of `quotient`.
  char buffer[64];  // at most a sign and 39 whole digits, or "-0." and 45 fraction digits
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

}  // namespace kav::menufile
