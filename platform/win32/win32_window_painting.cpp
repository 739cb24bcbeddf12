// Painting of the window peer: the windowless controls (images, picture boxes, shapes, lines,
// labels) drawn by the window, double-buffered, and by the windows of frames and link labels,
// at the monitor's scale. Part of Win32WindowPeer (win32_window.h).
#include <algorithm>
#include <string>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_picture.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/win32_window_parts.h"

namespace kav::win32 {

namespace {

// Draws into `target` through a bitmap of `width` x `height` made for the occasion, so the
// screen sees only the finished picture. Without memory for it, straight onto the screen.
template <class Draw>
void drawBuffered(HDC target, int width, int height, Draw draw) {
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HDC buffer = bitmap != nullptr ? CreateCompatibleDC(target) : nullptr;
  if (buffer == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    draw(target);
    return;
  }
  HGDIOBJ previous = SelectObject(buffer, bitmap);
  draw(buffer);
  BitBlt(target, 0, 0, width, height, buffer, 0, 0, SRCCOPY);
  SelectObject(buffer, previous);
  DeleteDC(buffer);
  DeleteObject(bitmap);
}

COLORREF colorRef(Rgb rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

void Win32WindowPeer::drawControl(HDC dc, const Control& control, int originX, int originY) {
  const PixelRect model = controlPixelRect(control);
  PixelRect rect = scale_.toPhysical(model);
  rect.left -= originX;
  rect.top -= originY;
  if (control.kind() == ControlKind::Line) {
    drawLine(dc, static_cast<const Line&>(control), rect);
    return;
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  // Outside the part being painted: nothing of it would show.
  const RECT bounds = toRect(rect);
  if (!RectVisible(dc, &bounds)) return;
  if (control.kind() == ControlKind::Label) {
    drawLabel(dc, static_cast<const Label&>(control), rect);
    return;
  }
  if (control.kind() == ControlKind::Shape) {
    const RECT box = toRect(rect);
    HBRUSH brush = CreateSolidBrush(colorRef(static_cast<const Shape&>(control).fillColor()));
    if (brush != nullptr) {
      FillRect(dc, &box, brush);
      DeleteObject(brush);
    }
    return;
  }
  PicturePtr picture;
  int border = 0;  // model pixels
  bool stretch = false;
  bool filled = false;  // a picture box fills its rectangle with the window colour first
  if (control.kind() == ControlKind::PictureBox) {
    const auto& box = static_cast<const PictureBox&>(control);
    picture = box.picture();
    border = box.borderStyle() != 0 ? PictureBox::kBorderPixels : 0;
    filled = true;
  } else {
    const auto& image = static_cast<const Image&>(control);
    picture = image.picture();
    border = image.borderStyle() != 0 ? 1 : 0;
    stretch = image.stretch();
  }
  // The border and the picture at the monitor's scale: the picture's own pixels are pixels of
  // the model, whole pixels repeated at a whole factor, smoothed at any other.
  const int borderWidth = border != 0 ? scale_.thickness(border) : 0;
  const PixelRect inner{rect.left + borderWidth, rect.top + borderWidth,
                        rect.width - 2 * borderWidth, rect.height - 2 * borderWidth};
  const bool showsPicture = picture && inner.width > 0 && inner.height > 0;
  PixelRect drawn = inner;
  if (showsPicture && !stretch) {
    drawn = scale_.toPhysical(PixelRect{model.left + border, model.top + border,
                                        picture->widthPixels(), picture->heightPixels()});
    drawn.left += rect.left - scale_.toPhysical(model.left);
    drawn.top += rect.top - scale_.toPhysical(model.top);
  }
  // A bitmap without transparent pixels that covers the inside leaves nothing to fill, and one
  // that lies within it nothing to clip.
  const bool covers = showsPicture && !isTranslucent(*picture) &&
                      static_cast<const Win32Picture&>(*picture).opaqueBitmap() != nullptr &&
                      drawn.left <= inner.left && drawn.top <= inner.top &&
                      drawn.right() >= inner.right() && drawn.bottom() >= inner.bottom();
  const bool within = drawn.left >= inner.left && drawn.top >= inner.top &&
                      drawn.right() <= inner.right() && drawn.bottom() <= inner.bottom();
  if (filled && !covers) {
    const int savedFill = SaveDC(dc);
    // Where a picture with transparent pixels lies, what is beneath shows through it: a button
    // over the background or over an earlier button.
    if (showsPicture && isTranslucent(*picture)) {
      ExcludeClipRect(dc, std::max(drawn.left, inner.left), std::max(drawn.top, inner.top),
                      std::min(drawn.right(), inner.right()),
                      std::min(drawn.bottom(), inner.bottom()));
    }
    const RECT whole = toRect(rect);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_WINDOW));
    RestoreDC(dc, savedFill);
  }
  if (showsPicture && within) {
    drawPicture(dc, *picture, drawn.left, drawn.top, drawn.width, drawn.height,
                !scale_.wholeFactor());
  } else if (showsPicture) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, inner.left, inner.top, inner.right(), inner.bottom());
    drawPicture(dc, *picture, drawn.left, drawn.top, drawn.width, drawn.height,
                !scale_.wholeFactor());
    RestoreDC(dc, saved);
  }
  for (int ring = 0; ring < borderWidth; ++ring) {
    const RECT frame{rect.left + ring, rect.top + ring, rect.right() - ring, rect.bottom() - ring};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

SIZE Win32WindowPeer::textExtent(const Control& control, const std::string& text) const {
  SIZE size{0, 0};
  HDC dc = GetDC(hwnd_);
  if (dc == nullptr) return size;
  const int saved = SaveDC(dc);
  HFONT font = nullptr;
  if (control.kind() == ControlKind::Label) {
    const auto& label = static_cast<const Label&>(control);
    if (label.font()) font = createFontAt(*label.font(), scale_.dpi());
  }
  SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : dialogFont());
  if (!GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size)) {
    size = SIZE{0, 0};
  }
  RestoreDC(dc, saved);
  if (font != nullptr) DeleteObject(font);
  ReleaseDC(hwnd_, dc);
  return size;
}

void Win32WindowPeer::drawLabel(HDC dc, const Label& label, const PixelRect& rect) {
  // An opaque label: the window's colour, the caption wrapped at word ends, "&" marking the
  // mnemonic as in every Windows dialog.
  RECT box = toRect(rect);
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  const int saved = SaveDC(dc);
  HFONT font = label.font() ? createFontAt(*label.font(), scale_.dpi()) : nullptr;
  SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : dialogFont());
  SetBkMode(dc, TRANSPARENT);
  COLORREF color = GetSysColor(COLOR_BTNTEXT);
  if (label.foreColor()) color = colorRef(*label.foreColor());
  if (!label.enabled()) color = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, color);
  UINT format = DT_TOP | DT_WORDBREAK | DT_EXPANDTABS;
  switch (label.alignment()) {
    case Alignment::Right:
      format |= DT_RIGHT;
      break;
    case Alignment::Center:
      format |= DT_CENTER;
      break;
    default:
      format |= DT_LEFT;
      break;
  }
  DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &box, format);
  RestoreDC(dc, saved);
  if (font != nullptr) DeleteObject(font);
}

void Win32WindowPeer::drawLine(HDC dc, const Line& line, const PixelRect& rect) {
  // The ends in pixels of the area drawn on: the bounds' corners that the line joins.
  const bool leftToRight = line.x1() <= line.x2();
  const bool topToBottom = line.y1() <= line.y2();
  const int x1 = leftToRight ? rect.left : rect.right();
  const int x2 = leftToRight ? rect.right() : rect.left;
  const int y1 = topToBottom ? rect.top : rect.bottom();
  const int y2 = topToBottom ? rect.bottom() : rect.top;
  const int width = scale_.thickness(1);
  HPEN pen = CreatePen(PS_SOLID, width, colorRef(line.color()));
  if (pen == nullptr) return;
  const int saved = SaveDC(dc);
  SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // LineTo leaves out the last pixel of a thin line; a wide pen's round end covers it.
  if (width == 1) SetPixel(dc, x2, y2, colorRef(line.color()));
  RestoreDC(dc, saved);
  DeleteObject(pen);
}

void Win32WindowPeer::drawArea(HDC dc, const Control* area, int originX, int originY) {
  // Images and labels, then picture boxes above them; each layer in creation order.
  for (const bool pictureBoxes : {false, true}) {
    for (const Control* control : window_.controls()) {
      if (!drawnByWindow(*control) || control->container() != area) continue;
      if ((control->kind() == ControlKind::PictureBox) != pictureBoxes) continue;
      if (control->visible()) drawControl(dc, *control, originX, originY);
    }
  }
}

void Win32WindowPeer::drawFocusRectangle(HDC dc) {
  const Control* selected = window_.focusRectangle();
  if (selected == nullptr || !shownOnWindow(*selected) || GetFocus() != hwnd_) return;
  // Just outside the control, so its picture stays whole.
  RECT around = toRect(scale_.toPhysical(controlPixelRect(*selected)));
  const int gap = scale_.toPhysical(2);
  InflateRect(&around, gap, gap);
  DrawFocusRect(dc, &around);
}

void Win32WindowPeer::onPaint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(hwnd_, &paint);
  if (screen == nullptr) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width > 0 && height > 0) {
    if (backBuffer_ == nullptr || backBufferSize_.cx < width || backBufferSize_.cy < height) {
      if (backBuffer_ != nullptr) DeleteObject(backBuffer_);
      backBuffer_ = CreateCompatibleBitmap(screen, width, height);
      backBufferSize_ =
          SIZE{backBuffer_ != nullptr ? width : 0, backBuffer_ != nullptr ? height : 0};
    }
    HDC buffer = backBuffer_ != nullptr ? CreateCompatibleDC(screen) : nullptr;
    // Without a back buffer (out of memory) draw straight to the screen rather than not at all.
    HDC target = buffer != nullptr ? buffer : screen;
    HGDIOBJ previous = buffer != nullptr ? SelectObject(buffer, backBuffer_) : nullptr;
    IntersectClipRect(target, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                      paint.rcPaint.bottom);
    FillRect(target, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    drawArea(target, nullptr, 0, 0);
    drawFocusRectangle(target);
    if (buffer != nullptr) {
      BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top,
             paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - paint.rcPaint.top,
             buffer, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
      SelectObject(buffer, previous);
      DeleteDC(buffer);
    }
  }
  EndPaint(hwnd_, &paint);
}

void Win32WindowPeer::onFramePaint(HWND frameWindow, const Control& frame) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(frameWindow, &paint);
  if (screen == nullptr) return;
  RECT client;
  GetClientRect(frameWindow, &client);
  if (client.right > 0 && client.bottom > 0) {
    drawBuffered(screen, client.right, client.bottom, [&](HDC dc) {
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      // The group box: an etched line around, the caption over its top edge.
      const int saved = SaveDC(dc);
      SelectObject(dc, dialogFont());
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      RECT box{0, metrics.tmHeight / 2, client.right, client.bottom};
      DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
      const std::string& caption = static_cast<const Frame&>(frame).caption();
      if (!caption.empty()) {
        const int indent = scale_.toPhysical(8);
        const int margin = scale_.toPhysical(2);
        RECT text{indent, 0, client.right - indent, metrics.tmHeight};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        text.right += 2 * margin;
        text.left -= margin;
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        text.left += margin;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(frame.enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE);
      }
      RestoreDC(dc, saved);
      const PixelRect origin = scale_.toPhysical(controlPixelRect(frame));
      drawArea(dc, &frame, origin.left, origin.top);
      if (static_cast<const Frame&>(frame).tabStop() && GetFocus() == frameWindow) {
        RECT inside = box;
        const int inset = scale_.toPhysical(3);
        InflateRect(&inside, -inset, -inset);
        DrawFocusRect(dc, &inside);
      }
    });
  }
  EndPaint(frameWindow, &paint);
}

void Win32WindowPeer::onLinkPaint(HWND link, const Label& label) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(link, &paint);
  if (dc != nullptr) {
    RECT client;
    GetClientRect(link, &client);
    drawLabel(dc, label, PixelRect{0, 0, client.right, client.bottom});
    if (GetFocus() == link) DrawFocusRect(dc, &client);
  }
  EndPaint(link, &paint);
}

}  // namespace kav::win32
