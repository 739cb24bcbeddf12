#include "editor/form1.h"

#include "editor/form2.h"
#include "menufile/menu_rules.h"

namespace kav::editor {

Form1::Form1(Services& sys, Form2& panel)
    : sys_(sys),
      panel_(panel),
      window_("Form1", sys.twipsPerPixelX(), sys.twipsPerPixelY()),
      Image1(window_, "Image1"),
      Image2(window_, "Image2"),
      LButton(window_, "LButton") {
  window_.setCaption("");
  window_.move(0, 0, kCreatedWidth, kCreatedHeight);

  Image1.move(0, 0, 0, 0);
  Image1.setPicture(sys_.builtInPicture(BuiltInPicture::NoImage));

  Image2.setVisible(false);

  PictureBox& first = LButton[0];
  first.setAutoSize(true);
  first.setBorderStyle(0);
  first.move(kFirstSlotLeft, kFirstSlotTop, 0, 0);
  first.setPicture(sys_.builtInPicture(BuiltInPicture::DefaultButton));

  window_.onLoad = [this] { Form_Load(); };
}

void Form1::Form_Load() {
  Image2.setPicture(LButton[0].picture());
  for (int i = 1; i < kSlots; ++i) LButton.load(i);
}

void Form1::SetPreviewSize() {
  window_.move(window_.left(), window_.top(), Image1.width(), Image1.height());
}

void Form1::LayOutSlots() {
  const int count = panel_.buttonCount();
  const int gapPixels = panel_.buttonGap();
  const double align = panel_.AlignVal.value_or(0);
  const Twips gap =
      menufile::gapTwips(gapPixels, align, window_.twipsPerPixelX(), window_.twipsPerPixelY());

  LButton[0].setBorderStyle(panel_.ButtonLink[0].empty() ? 1 : 0);
  for (int i = 1; i < kSlots; ++i) {
    PictureBox& slot = LButton[i];
    if (i >= count) {
      slot.setVisible(false);  // its place and border stay as they were
      continue;
    }
    slot.setBorderStyle(panel_.ButtonLink[i].empty() ? 1 : 0);
    // The previous slot's outer size as shown: its border makes it larger.
    const PictureBox& previous = LButton[i - 1];
    const menufile::ButtonPlace place = menufile::placeAfter(
        align, previous.left(), previous.top(), previous.width(), previous.height(), gap);
    slot.move(place.left, place.top, slot.width(), slot.height());
    slot.setVisible(true);
  }
}

void Form1::PlaceWindow() {
  const Twips width = window_.width();
  const Twips height = window_.height();
  const Twips freeWidth = sys_.screenWidth() - width;
  const Twips freeHeight = sys_.screenHeight() - height;
  Twips left = freeWidth / 2;
  Twips top = freeHeight / 2;
  switch (panel_.positionCode()) {
    case 1:
      left = 0;
      top = 0;
      break;
    case 2:
      left = freeWidth;
      top = 0;
      break;
    case 3:
      left = 0;
      top = freeHeight;
      break;
    case 4:
      left = freeWidth;
      top = freeHeight;
      break;
    default:
      break;
  }
  window_.move(left, top, width, height);
}

void Form1::RelayoutPreview() {
  SetPreviewSize();
  LayOutSlots();
  PlaceWindow();
}

}  // namespace kav::editor
