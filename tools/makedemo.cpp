// makedemo: makes a demo disc folder from nothing.
//
//   makedemo DISC
//
// DISC is the disc's root. It gets an AutoRun file naming the launcher, and a subdirectory MENU
// with everything the launcher reads: the main menu "automenu.ini" and a sub-menu "autosub.ini"
// (composed with the menu file code, so they are exactly what the editor writes), their drawn
// backgrounds (PNG), the buttons' normal, hover and pressed images (names ending in u, o and
// d.png for the round buttons with soft edges, whose transparent corners show the background's
// gradient; u, o and d.bmp for the square ones), the five sounds, and a readme. Every PNG is
// written in its smallest form (tools/png_write.h), since a disc is read slowly. The launcher
// itself (kavrun.exe) is copied into MENU by the caller. Exit code 0 on success, 1 when a file
// cannot be written, 2 on bad usage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menufile/menu_rules.h"
#include "menufile/menufile.h"
#include "tools/demo_media.h"
#include "tools/png_write.h"

namespace {

using kav::tools::Canvas;
using kav::tools::Rgb;

constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 10;
constexpr int kLabelScale = 2;

// The three looks of a button: normal, hover, pressed.
enum class Look { Normal, Hover, Pressed };

Canvas drawButton(const std::string& label, Look look) {
  struct Style {
    Rgb face, frame, text;
    int textShift;  // pixels the label moves right and down, so a press looks pushed in
  };
  const Style normal{{40, 50, 90}, {120, 140, 200}, {225, 225, 240}, 0};
  const Style hover{{70, 90, 170}, {255, 220, 90}, {255, 232, 120}, 0};
  const Style pressed{{20, 25, 50}, {255, 220, 90}, {190, 190, 200}, 1};
  const Style& style = look == Look::Normal ? normal : look == Look::Hover ? hover : pressed;
  Canvas button(kButtonWidth, kButtonHeight, style.face);
  button.frameRect(0, 0, kButtonWidth, kButtonHeight, 2, style.frame);
  const int x = (kButtonWidth - Canvas::textWidth(label, kLabelScale)) / 2 + style.textShift;
  const int y = (kButtonHeight - Canvas::textHeight(kLabelScale)) / 2 + style.textShift;
  button.drawText(x, y, label, kLabelScale, style.text);
  return button;
}

// A round-ended button with soft edges as a PNG: the face and label of drawButton inside a pill
// shape whose edge is smoothed over a pixel, with a glow around it that fades out over three
// pixels (a shadow at rest, light under the pointer). Outside them every pixel is transparent.
std::string drawRoundButton(const std::string& label, Look look) {
  const Canvas face = drawButton(label, look);
  struct Edge {
    Rgb rim, glow;
    double glowStrength;
  };
  const Edge edge = look == Look::Normal ? Edge{{120, 140, 200}, {0, 0, 0}, 0.55}
                    : look == Look::Hover ? Edge{{255, 220, 90}, {255, 220, 90}, 0.8}
                                          : Edge{{255, 220, 90}, {0, 0, 0}, 0.3};
  constexpr double kGlow = 3.0;  // pixels of glow outside the pill
  const double radius = (kButtonHeight - 2 * kGlow) / 2;
  const double left = kGlow + radius;
  const double right = kButtonWidth - kGlow - radius;
  const double middle = kButtonHeight / 2.0;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(kButtonWidth) * kButtonHeight);
  for (int y = 0; y < kButtonHeight; ++y) {
    for (int x = 0; x < kButtonWidth; ++x) {
      // The distance of the pixel's centre from the pill's outline: negative inside.
      const double cx = x + 0.5;
      const double cy = y + 0.5;
      const double nearestX = std::clamp(cx, left, right);
      const double distance = std::hypot(cx - nearestX, cy - middle) - radius;
      const double body = std::clamp(0.5 - distance, 0.0, 1.0);
      const double glow = distance > 0 ? edge.glowStrength * std::max(0.0, 1.0 - distance / kGlow)
                                       : 0.0;
      const double alpha = body + (1 - body) * glow;
      Rgb colour = edge.glow;
      if (body > 0) {
        // The face inside, the rim colour in the last pixel and a half of the outline.
        const Rgb inside = distance > -1.5 ? edge.rim : face.pixel(x, y);
        colour = kav::tools::blend(edge.glow, inside, body / alpha);
      }
      const auto byte = [](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0)));
      };
      pixels.push_back(byte(alpha * 255) << 24 | std::uint32_t{colour.r} << 16 |
                       std::uint32_t{colour.g} << 8 | colour.b);
    }
  }
  return kav::smallestPng(kButtonWidth, kButtonHeight, pixels);
}

// An opaque canvas as a PNG file.
std::string pngOf(const Canvas& canvas) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb p = canvas.pixel(x, y);
      pixels.push_back(0xFF000000u | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
    }
  }
  return kav::smallestPng(static_cast<std::uint32_t>(canvas.width()),
                          static_cast<std::uint32_t>(canvas.height()), pixels);
}

Canvas drawBackground(int width, int height, Rgb top, Rgb bottom, const std::string& title,
                      const std::string& subtitle) {
  Canvas background(width, height, top);
  background.verticalGradient(top, bottom);
  // A thin light rule under the title block.
  background.fillRect(20, 82, width - 40, 1, kav::tools::blend(top, {255, 255, 255}, 0.5));
  const Rgb shadow{0, 0, 0};
  background.drawText((width - Canvas::textWidth(title, 5)) / 2 + 2, 18 + 2, title, 5, shadow);
  background.drawTextCentred(18, title, 5, {255, 255, 255});
  background.drawTextCentred(62, subtitle, 2, {230, 220, 150});
  return background;
}

struct DemoButton {
  std::string image;  // normal image name, ending in "u.png" (round) or "u.bmp" (square)
  std::string label;
  std::string link;
};

class DiscWriter {
 public:
  explicit DiscWriter(std::filesystem::path menuDir) : menuDir_(std::move(menuDir)) {}

  void file(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = menuDir_ / name;
    if (!kav::tools::writeFile(path.string(), bytes)) {
      std::fprintf(stderr, "makedemo: cannot write %s\n", path.string().c_str());
      failed_ = true;
    }
  }

  // The three images of each button, the hover and pressed ones named as the launcher derives
  // them from the normal one (the names are ASCII: no lead bytes): round PNG buttons for a
  // name ending in .png, square bitmaps for the others.
  void buttonImages(const std::vector<DemoButton>& buttons) {
    const kav::LeadBytePredicate singleByte;
    for (const DemoButton& button : buttons) {
      const bool round = kav::menufile::endsInPng(button.image, singleByte);
      const auto image = [&](Look look) {
        return round ? drawRoundButton(button.label, look)
                     : drawButton(button.label, look).bmpBytes();
      };
      file(button.image, image(Look::Normal));
      file(kav::menufile::hoverImagePath(button.image, singleByte), image(Look::Hover));
      file(kav::menufile::pressedImagePath(button.image, singleByte), image(Look::Pressed));
    }
  }

  // A centred column of the buttons, `top` pixels down, on a background `width` wide.
  void menu(const std::string& name, const std::string& caption, const std::string& background,
            int width, int top, const std::vector<DemoButton>& buttons) {
    kav::menufile::MenuText text;
    text.caption = caption;
    text.background = background;
    text.position = "0";  // centred
    text.gap = std::to_string(kButtonGap);
    text.top = std::to_string(top);
    text.left = std::to_string((width - kButtonWidth) / 2);
    text.orientation = "0";  // a column
    text.exitFlag = "0";
    for (const DemoButton& button : buttons) text.buttons.emplace_back(button.image, button.link);
    // The editor's write adds one more CR LF after the composed text.
    file(name, kav::menufile::composeMenu(text) + "\r\n");
  }

  bool failed() const { return failed_; }

 private:
  std::filesystem::path menuDir_;
  bool failed_ = false;
};

const char kReadme[] =
    "Kavetta demo disc\r\n"
    "=================\r\n"
    "\r\n"
    "This folder is a complete start menu, as it would lie on a CD-ROM:\r\n"
    "\r\n"
    "  automenu.ini   the main menu, read by kavrun.exe at start\r\n"
    "  autosub.ini    a sub-menu, reached with the SUB-MENU button\r\n"
    "  backgrnd.png   the main menu's background; subback.png the sub-menu's\r\n"
    "  *u.png         the round buttons' normal images; *o.png hover, *d.png pressed\r\n"
    "  *u.bmp         the square buttons' normal images; *o.bmp hover, *d.bmp pressed\r\n"
    "  *.wav          start, over, click, change and exit sounds\r\n"
    "\r\n"
    "Point at a button to light it, press it to push it in. README opens this file,\r\n"
    "SUB-MENU switches to the second menu and BACK returns; EXIT closes the menu.\r\n"
    "\r\n"
    "The AutoRun file in the disc's root starts MENU\\kavrun.exe when the disc is inserted.\r\n";

const char kAutorun[] =
    "[autorun]\r\n"
    "open=MENU\\kavrun.exe\r\n"
    "icon=MENU\\kavrun.exe,0\r\n"
    "label=Kavetta Demo\r\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makedemo DISC\n");
    return 2;
  }
  const std::filesystem::path disc = argv[1];
  const std::filesystem::path menuDir = disc / "MENU";
  std::error_code error;
  std::filesystem::create_directories(menuDir, error);
  if (error) {
    std::fprintf(stderr, "makedemo: cannot create %s: %s\n", menuDir.string().c_str(),
                 error.message().c_str());
    return 1;
  }

  DiscWriter writer(menuDir);
  // Round PNG buttons and square bitmap ones, so the disc shows both; the backgrounds as PNG,
  // a tenth of their size as bitmaps.
  const std::vector<DemoButton> mainButtons = {{"bsubu.png", "Sub-menu", "autosub.ini"},
                                               {"breadu.png", "Readme", "%readme.txt"},
                                               {"bexitu.bmp", "Exit", ""}};
  const std::vector<DemoButton> subButtons = {{"breadu.png", "Readme", "%readme.txt"},
                                              {"bbacku.bmp", "< Back", "automenu.ini"}};
  writer.file("backgrnd.png", pngOf(drawBackground(320, 240, {20, 30, 90}, {100, 25, 95},
                                                   "KAVETTA", "DEMO DISC")));
  writer.file("subback.png", pngOf(drawBackground(300, 200, {15, 70, 50}, {20, 30, 80}, "MORE",
                                                  "A SUB-MENU")));
  writer.buttonImages(mainButtons);
  writer.buttonImages({subButtons[1]});
  writer.menu("automenu.ini", "Kavetta Demo", "backgrnd.png", 320, 96, mainButtons);
  writer.menu("autosub.ini", "Kavetta Demo - Sub-menu", "subback.png", 300, 100, subButtons);

  // Short tones: tens of milliseconds, quiet.
  writer.file("start.wav", kav::tools::toneWavBytes(440, 880, 120, 0.5));
  writer.file("over.wav", kav::tools::toneWavBytes(1400, 1400, 25, 0.3));
  writer.file("click.wav", kav::tools::toneWavBytes(900, 600, 60, 0.5));
  writer.file("change.wav", kav::tools::toneWavBytes(600, 1200, 80, 0.4));
  writer.file("exit.wav", kav::tools::toneWavBytes(880, 330, 150, 0.5));

  writer.file("readme.txt", kReadme);
  const std::string autorun = (disc / "autorun.inf").string();
  if (!kav::tools::writeFile(autorun, kAutorun)) {
    std::fprintf(stderr, "makedemo: cannot write %s\n", autorun.c_str());
    return 1;
  }
  if (writer.failed()) return 1;
  std::printf("makedemo: demo disc in %s\n", disc.string().c_str());
  return 0;
}
