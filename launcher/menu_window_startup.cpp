// The launcher's start-up (Form_Load): the root and previous-instance checks, "/R", the
// reading of "automenu.ini", the buttons, the background, and the window sized, placed and
// shown.
#include "launcher/menu_window.h"

#include "launcher/menu_accessible.h"
#include "menufile/launcher_facts.h"
#include "menufile/menu_rules.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace kav::launcher {

namespace {

// A 16-bit value for a measured size, or none when it does not fit.
std::optional<std::int16_t> toInt16(int value) {
  if (value < std::numeric_limits<std::int16_t>::min()) return std::nullopt;
  if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace

void MenuWindow::Form_Load() {
  // Start-up runs in skip mode: a step that fails is skipped and the next one runs.
  const std::string programDirectory = sys_.programDirectory();
  if (programDirectory.size() < 4) {
    sys_.messageBox(menufile::says::kRootDirectory, mb::kStop,
                    std::string(menufile::says::kRootDirectoryTitle) + programDirectory);
    sys_.endProgram();
  }

  // With a caption and no client area the window is as tall as its title bar and frame.
  window_.setCaption("Kavetta");
  if (auto measured = toInt16(roundHalfEven(window_.height()))) YOffSet = *measured;

  if (sys_.previousInstance()) sys_.endProgram();

  const std::string commandLine = sys_.commandLine();
  DiscDrive =
      menufile::driveOfProgramDirectory(sys_.programDirectory(), commandLine, leadBytesOf(sys_));
  if (commandLine == "/R") {
    window_.hide();
    return;
  }

  loadStartMenu();
  completeStartUp();
}

void MenuWindow::loadStartMenu() {
  DriveLoc = sys_.programDirectory() + "\\";
  const std::string menuPath = DriveLoc + menufile::kDefaultMenuName;
  if (!isPresent(sys_, menuPath)) {
    sys_.messageBox(menufile::says::menuMissing());
    sys_.endProgram();
  }

  // A file that cannot be read gives no lines: every step below then takes empty text.
  const menufile::MenuDocument document =
      menufile::readMenuDocument(sys_, menuPath).value_or(menufile::MenuDocument());
  // A line missing at the end of the file takes the text of the line before it.
  const menufile::MenuHeader header = menufile::startUpHeader(document);

  const double tppX = sys_.twipsPerPixelX();
  const double tppY = sys_.twipsPerPixelY();

  window_.setCaption(header.caption.text);
  NewLogo = sys_.programDirectory() + "\\" + header.background.text;
  if (header.position.value) DisplayPos = *header.position.value;
  const std::int32_t gapPixels = header.gap.value.value_or(0);
  if (header.top.value) BTop = *header.top.value * tppY;
  LButton[0].setTop(BTop);
  if (header.left.value) BLeft = *header.left.value * tppX;
  LButton[0].setLeft(BLeft);
  if (header.orientation.value) AlignVal = *header.orientation.value;
  ButtonGap = menufile::gapTwips(gapPixels, AlignVal, tppX, tppY);
  ExitIt = header.exitFlag.text;
  // Lines 9 and 10 are reserved.

  const menufile::LauncherButtonList list = menufile::launcherButtonList(document);
  const int count = static_cast<int>(list.buttons.size());
  for (int k = 0; k < count; ++k) {
    const menufile::ButtonPair& pair = list.buttons[k];
    const std::string path = DriveLoc + pair.image;
    if (!isPresent(sys_, path, menufile::kButtonImageNameMinimum)) {
      sys_.messageBox(menufile::says::buttonImageMissing(path));
      sys_.endProgram();
    }
    PictureBox& slot = LButton[k];
    slot.tag = path;
    if (PicturePtr picture = sys_.loadPicture(path)) {
      slot.setPicture(picture);
    } else if (const std::optional<int> shown = menufile::slotShownForNoPicture(k)) {
      // Skipped when the file holds no picture: the slot, made as a copy of the first, keeps
      // the first slot's picture (and slot 0 keeps none).
      slot.setPicture(LButton[*shown].picture());
    }

    // A missing link line leaves the image's full path in the one line buffer, and that
    // becomes the link.
    ButtonLink[k] = pair.link.value_or(path);
    if (k + 1 < count || !list.endsAtEndOfFile) loadSlotAfterPrevious(k + 1);
  }
  if (list.extraImageLine != 0) {
    sys_.messageBox(menufile::says::twentyButtons());
    sys_.endProgram();
  }
  // An empty image line after a button met the spare slot made for it.
  if (list.emptyImageLine != 0 && count > 0) LButton.unload(count);

  ButtNo = static_cast<std::int16_t>(count - 1);
  for (int i = 0; i <= ButtNo; ++i) LButton[i].setVisible(true);

  if (!isPresent(sys_, NewLogo)) {
    sys_.messageBox(menufile::says::logoMissing(NewLogo));
    sys_.unloadWindow(window_);
    sys_.endProgram();
  }
  if (PicturePtr background = sys_.loadPicture(NewLogo)) {
    Image1.setPicture(background);
  }
  // Skipped when the file holds no picture: Image1 keeps its size as created.
  sys_.eventPass();
}

void MenuWindow::completeStartUp() {
  FitMenuWindow();
  sys_.eventPass();
  placeInZOrder(sys_, window_, zorder::kTopmost);
  sys_.eventPass();
  ButtonMInd = -1;
  MouseHDown = false;
  ButtonSel = -1;
  KeyHeld = 0;
  KeyHeldInd = -1;
  if (isPresent(sys_, programFile(menufile::sound::kStart))) {
    sys_.playSound(DriveLoc + menufile::sound::kStart, snd::kAsync);
  }
  window_.show();
}

}  // namespace kav::launcher
