// kavcheck's checks of the window's size and the buttons' places. See checker.h.
#include "tools/kavcheck/checker.h"

namespace kav::kavcheck::checking {

namespace {

// The frame and title bar around the client area assumed for the window-size check: a plain
// Windows title bar and fixed frame at 96 DPI.
constexpr menufile::WindowSize kTitleBarFrame{menufile::kFramePixels, menufile::kTitleBarPixels};

// The screens a window should fit, and how grave it is when it does not.
struct Screen {
  int width;
  int height;
  Severity severity;
};
constexpr Screen kScreens[] = {{1024, 768, Severity::Warning},
                               {800, 600, Severity::Warning},
                               {640, 480, Severity::Note}};

}  // namespace

void Checker::checkWindowSize(const BitmapInfo& background, const menufile::MenuHeader& header,
                              const std::string& file, int line) {
  const bool hasTitleBar = !header.caption.text.empty();
  const menufile::WindowSize window = menufile::menuWindowSize(
      background.width, background.height, hasTitleBar, kTitleBarFrame, 1, 1);
  for (const Screen& screen : kScreens) {
    if (window.width <= screen.width && window.height <= screen.height) continue;
    add(Check::WindowTooLarge, screen.severity, file, line,
        "the window, " + std::to_string(static_cast<int>(window.width)) + " x " +
            std::to_string(static_cast<int>(window.height)) + " pixels with its frame" +
            (hasTitleBar ? " and title bar" : "") + ", is larger than a " +
            std::to_string(screen.width) + " x " + std::to_string(screen.height) + " screen");
    break;
  }
}

void Checker::checkButtonPlaces(const MenuLines& menu,
                                const std::vector<std::optional<BitmapInfo>>& sizes,
                                const BitmapInfo& background, const std::string& file) {
  // A button whose size is not known here (not checked, or missing) is taken at the first
  // button's size; without the first's nothing is said.
  if (sizes.empty() || !sizes[0]) return;
  const menufile::MenuHeader& header = menu.header;
  const double alignVal = header.orientation.value.value_or(0);
  const Twips gap = menufile::gapTwips(header.gap.value.value_or(0), alignVal, 1, 1);
  double buttonLeft = header.left.value.value_or(0);
  double buttonTop = header.top.value.value_or(0);
  // The window's client area is the background, with or without a title bar.
  const double width = background.width;
  const double height = background.height;
  const std::string inside = "the " + std::to_string(background.width) + " x " +
                             std::to_string(background.height) + " background";
  double previousEnd = 0;  // where the button before ends, down a column or across a row
  double previousLeft = 0;
  double previousTop = 0;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const BitmapInfo size = sizes[k] ? *sizes[k] : *sizes[0];
    if (k > 0) {
      const BitmapInfo previous = sizes[k - 1] ? *sizes[k - 1] : *sizes[0];
      const menufile::ButtonPlace place = menufile::placeAfter(
          alignVal, buttonLeft, buttonTop, previous.width, previous.height, gap);
      buttonLeft = place.left;
      buttonTop = place.top;
    }
    const double right = buttonLeft + size.width;
    const double bottom = buttonTop + size.height;
    // A negative gap lays a button over the one before it.
    const double start = menufile::isColumn(alignVal) ? buttonTop : buttonLeft;
    if (k > 0 && start < previousEnd && size.width > 0 && size.height > 0) {
      // Wholly on top of the one before: it covers every pixel of it.
      const BitmapInfo previous = sizes[k - 1] ? *sizes[k - 1] : *sizes[0];
      const bool covers = buttonLeft <= previousLeft && buttonTop <= previousTop &&
                          right >= previousLeft + previous.width &&
                          bottom >= previousTop + previous.height;
      const std::string overlap =
          "button " + std::to_string(k + 1) + " lies over button " + std::to_string(k) + " by " +
          std::to_string(static_cast<long long>(previousEnd - start)) + " pixels (the gap is " +
          std::to_string(header.gap.value.value_or(0)) + ")";
      if (covers) {
        add(Check::ButtonsOverlap, Severity::Error, file, menu.buttons[k].imageLine,
            overlap + ": button " + std::to_string(k) + " is wholly hidden under it, and every "
                "click there presses button " + std::to_string(k + 1));
      } else {
        add(Check::ButtonsOverlap, Severity::Warning, file, menu.buttons[k].imageLine,
            overlap + ": the buttons lie over one another, each partly hidden, and a click "
                "where they overlap presses only one of them");
      }
    }
    previousLeft = buttonLeft;
    previousTop = buttonTop;
    previousEnd = menufile::isColumn(alignVal) ? bottom : right;
    const bool wholly = buttonLeft >= width || buttonTop >= height || right <= 0 || bottom <= 0;
    const bool partly = buttonLeft < 0 || buttonTop < 0 || right > width || bottom > height;
    if (!wholly && !partly) continue;
    const std::string where = "button " + std::to_string(k + 1) + " at " +
                              std::to_string(static_cast<long long>(buttonLeft)) + ", " +
                              std::to_string(static_cast<long long>(buttonTop)) + " (" +
                              std::to_string(size.width) + " x " + std::to_string(size.height) +
                              " pixels) lies " + (wholly ? "wholly" : "partly") +
                              " outside " + inside;
    add(Check::ButtonOutside, wholly ? Severity::Error : Severity::Warning, file,
        menu.buttons[k].imageLine,
        where + (wholly ? ": it cannot be seen or clicked, yet " + std::string(kKeysReachIt)
                        : std::string(": the part outside is cut off")));
  }
}

}  // namespace kav::kavcheck::checking
