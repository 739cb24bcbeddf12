#include "platform/services.h"

#include <cmath>
#include <limits>

#include "platform/controls.h"

namespace kav {

LeadBytePredicate leadBytesOf(Services& sys) {
  return [&sys](unsigned char byte) { return sys.isLeadByte(byte); };
}

int roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // nearbyint rounds in the current rounding mode, which is round-half-even unless changed;
  // do it explicitly so the result never depends on that mode.
  const double floorValue = std::floor(value);
  const double fraction = value - floorValue;
  double result = floorValue;
  if (fraction > 0.5) {
    result = floorValue + 1;
  } else if (fraction == 0.5) {
    result = std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
  }
  // Clamp, so a menu with absurd numbers gives an absurd place, never undefined behaviour.
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (result < kLow) return std::numeric_limits<int>::min();
  if (result > kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(result);
}

bool isPresent(Services& sys, const std::string& path, std::size_t minimumLength) {
  return sys.presentFileName(path).size() >= minimumLength;
}

void placeInZOrder(Services& sys, Window& window, int insertAfter) {
  const double tppX = sys.twipsPerPixelX();
  const double tppY = sys.twipsPerPixelY();
  sys.setWindowPos(window, insertAfter, roundHalfEven(window.left() / tppX),
                   roundHalfEven(window.top() / tppY), roundHalfEven(window.width() / tppX),
                   roundHalfEven(window.height() / tppY), zorder::kShowNoActivate);
}

}  // namespace kav
