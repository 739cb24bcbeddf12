// What the panel draws in the preview: the refresh after a change, the pull of the first button
// onto the background and its moves.
#include "editor/panel.h"

#include <cmath>
#include <string>

#include "editor/message_text.h"

namespace kav::editor {

void Panel::RefreshPreview() {
  Preview& preview = *preview_;
  const std::string& name = Text1.text();
  const std::string path = programFile(name);
  const bool present = !name.empty() && isPresent(sys_, path);
  if (!present) {
    if (!NoImage) {
      sys_.eventPass();
      for (int i = 0; i < kSlots; ++i) preview.LButton[i].setVisible(false);
      NoImage = true;
      return;
    }
    // The background keeps its picture: the placeholder, or the last one loaded.
  } else {
    loadBackground(path);
  }
  preview.LButton[0].setVisible(true);
  preview.LayOutSlots();
  preview.PlaceWindow();
  // Shown without taking the activation from the panel: the keyboard stays with the control
  // the author is using.
  preview.window().setVisible(true);
}

namespace {

// The place on one axis, twips, of a button `size` long on a background `extent` long: a place
// from which no pixel of the button lies on the background becomes the nearest whole pixel at
// which all of it does (0 when it is longer than the background); one that overlaps stays.
Twips placeOnBackground(Twips place, Twips size, Twips extent, double twipsPerPixel) {
  if (place + size > 0 && place < extent) return place;
  const double lastPixel = std::floor((extent - size) / twipsPerPixel + 1e-9);
  if (place >= extent && lastPixel > 0) return lastPixel * twipsPerPixel;
  return 0;
}

}  // namespace

void Panel::loadBackground(const std::string& path) {
  if (!NoImage) return;
  PicturePtr picture = sys_.loadPicture(path);
  // A file that holds no picture shows the placeholder, and stays to be loaded again: only
  // NoImage false means that the named background is shown.
  Preview& preview = *preview_;
  preview.Image1.setPicture(picture ? picture : sys_.builtInPicture(BuiltInPicture::NoImage));
  preview.SetPreviewSize();
  sys_.eventPass();
  NoImage = !picture;
}

void Panel::PullButtonsOnForm() {
  const std::string& name = Text1.text();
  if (!name.empty() && isPresent(sys_, programFile(name))) loadBackground(programFile(name));
  // The button as the launcher shows it: its picture, without the border that marks a button
  // without a link here; and the background, which is the launcher's client area.
  const PictureBox& first = preview_->LButton[0];
  const int border = first.borderStyle() == 0 ? 0 : 2 * PictureBox::kBorderPixels;
  const Twips buttonWidth = first.width() - border * sys_.twipsPerPixelX();
  const Twips buttonHeight = first.height() - border * sys_.twipsPerPixelY();
  const Twips width = preview_->Image1.width();
  const Twips height = preview_->Image1.height();
  const bool leftOff = !(menu.firstLeft + buttonWidth > 0 && menu.firstLeft < width);
  const bool topOff = !(menu.firstTop + buttonHeight > 0 && menu.firstTop < height);
  // A button that shows some pixel on the background is where the author put it.
  if (!leftOff && !topOff) return;
  const Twips left =
      placeOnBackground(menu.firstLeft, buttonWidth, width, sys_.twipsPerPixelX());
  const Twips top =
      placeOnBackground(menu.firstTop, buttonHeight, height, sys_.twipsPerPixelY());
  MoveFirstButton(left, top);
  showMessage(sys_,
              "The Buttons appeared to be placed off the form,\rand so have been readjusted to "
              "appear on the form");
}

void Panel::MoveFirstButton(Twips left, Twips top) {
  menu.firstLeft = left;
  menu.firstTop = top;
  preview_->ShowFirstButton();
}

}  // namespace kav::editor
