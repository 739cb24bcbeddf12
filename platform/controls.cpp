#include "platform/controls.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

namespace kav {

// --- Window ---------------------------------------------------------------------------------------

Window::Window(const char* name, double twipsPerPixelX, double twipsPerPixelY)
    : name_(name), tppX_(twipsPerPixelX), tppY_(twipsPerPixelY) {}

Window::~Window() = default;

void Window::setFocusRectangle(const Control* control) {
  if (control == focusRectangle_) return;
  focusRectangle_ = control;
  if (peer_) peer_->windowChanged(Property::FocusRectangle);
}

void Window::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (peer_) peer_->windowChanged(Property::Caption);
}

void Window::move(Twips left, Twips top, Twips width, Twips height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (peer_) peer_->windowChanged(Property::Bounds);
}

void Window::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (peer_) peer_->windowChanged(Property::Visible);
}

void Window::show() {
  visible_ = true;
  if (peer_) peer_->activate();
}

void Window::activate() {
  if (visible_ && peer_) peer_->activate();
}

void Window::setWindowState(State state) {
  if (state == state_) return;
  state_ = state;
  if (peer_) peer_->windowChanged(Property::WindowState);
  if (onResize) onResize();
}

void Window::load() {
  if (onLoad) onLoad();
}

void Window::setPeer(std::unique_ptr<WindowPeer> peer) { peer_ = std::move(peer); }

void Window::adoptBounds(Twips left, Twips top, Twips width, Twips height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void Window::userChangedState(State state) {
  state_ = state;
  if (onResize) onResize();
}

void Window::runUnload() {
  if (unloaded_) return;
  if (onUnload) onUnload();
  unloaded_ = true;
  visible_ = false;
}

bool Window::userAsksToClose() {
  if (unloaded_) return false;
  return !onCloseRequest || onCloseRequest();
}

bool Window::raiseShortcut(int keyCode, int shift, const Control* focus) {
  return onShortcut && onShortcut(keyCode, shift, focus);
}
void Window::raiseSystemMenu(int id) {
  if (onSystemMenu) onSystemMenu(id);
}
void Window::raiseKeyDown(int keyCode, int shift) {
  if (onKeyDown) onKeyDown(keyCode, shift);
}
void Window::raiseKeyUp(int keyCode, int shift) {
  if (onKeyUp) onKeyUp(keyCode, shift);
}
void Window::raiseLostFocus() {
  if (onLostFocus) onLostFocus();
}

void Window::raiseMouseLeave() {
  if (onMouseLeave) onMouseLeave();
}

void Window::registerControl(Control& control) { controls_.push_back(&control); }

void Window::unregisterControl(Control& control) {
  if (focusRectangle_ == &control) setFocusRectangle(nullptr);
  if (peer_) peer_->controlRemoved(control);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

void Window::announceControl(Control& control) {
  if (peer_) peer_->controlAdded(control);
}

void Window::controlChanged(Control& control, Property what) {
  if (peer_) peer_->controlChanged(control, what);
}

// --- Control --------------------------------------------------------------------------------------

Control::Control(Window& owner, ControlKind kind, const char* name, int index)
    : owner_(owner), kind_(kind), name_(name), index_(index) {
  owner_.registerControl(*this);
}

Control::~Control() { owner_.unregisterControl(*this); }

void Control::move(Twips left, Twips top, Twips width, Twips height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  setBoundsQuietly(left, top, width, height);
  changed(Property::Bounds);
}

namespace {

// A caption as it is said: each "&" that marks a mnemonic taken out, "&&" read as one "&".
std::string withoutMnemonics(const std::string& caption) {
  std::string said;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&x" says x, "&&" one "&"; a lone "&" at the end says nothing.
    if (caption[i] == '&') {
      ++i;
      if (i == caption.size()) break;
    }
    said += caption[i];
  }
  return said;
}

}  // namespace

std::string Control::accessibleName() const {
  if (!accessibleName_.empty()) return accessibleName_;
  return shownCaption(*this);
}

std::string shownCaption(const Control& control) {
  switch (control.kind()) {
    case ControlKind::Label:
      return withoutMnemonics(static_cast<const Label&>(control).caption());
    case ControlKind::CommandButton:
      return withoutMnemonics(static_cast<const CommandButton&>(control).caption());
    case ControlKind::CheckBox:
      return withoutMnemonics(static_cast<const CheckBox&>(control).caption());
    case ControlKind::OptionButton:
      return withoutMnemonics(static_cast<const OptionButton&>(control).caption());
    case ControlKind::Frame:
      return withoutMnemonics(static_cast<const Frame&>(control).caption());
    default:
      return std::string();
  }
}

void Control::setBoundsQuietly(Twips left, Twips top, Twips width, Twips height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed(Property::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed(kind_ == ControlKind::Timer ? Property::Interval : Property::Enabled);
}

void Control::setContainer(Control* frame) {
  if (frame == container_) return;
  container_ = frame;
  changed(Property::Container);
}

void Control::raiseMouseDown(int button, int shift, Twips x, Twips y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
}
void Control::raiseMouseMove(int button, int shift, Twips x, Twips y) {
  if (onMouseMove) onMouseMove(button, shift, x, y);
}
void Control::raiseMouseUp(int button, int shift, Twips x, Twips y) {
  if (onMouseUp) onMouseUp(button, shift, x, y);
}
void Control::raiseClick() {
  if (onClick) onClick();
}
void Control::raiseDblClick() {
  if (onDblClick) onDblClick();
}

void Control::copyPropertiesFrom(const Control& other) {
  setBoundsQuietly(other.left_, other.top_, other.width_, other.height_);
  visible_ = other.visible_;
  enabled_ = other.enabled_;
  container_ = other.container_;
  tag = other.tag;
}

void Control::changed(Property what) { owner_.controlChanged(*this, what); }

// --- Image ----------------------------------------------------------------------------------------

Image::Image(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Image, name, index) {}

void Image::setPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  fitPicture();
  changed(Property::Picture);
}

void Image::setStretch(bool stretch) {
  if (stretch == stretch_) return;
  stretch_ = stretch;
  fitPicture();
  changed(Property::Picture);  // the peer draws the picture anew, at the (new) size
}

void Image::setBorderStyle(int style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  fitPicture();
  changed(Property::Border);
}

void Image::fitPicture() {
  if (stretch_ || !picture_) return;
  const int border = borderStyle_ ? 2 : 0;
  setBoundsQuietly(left(), top(), (picture_->widthPixels() + border) * owner().twipsPerPixelX(),
                   (picture_->heightPixels() + border) * owner().twipsPerPixelY());
}

void Image::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& image = static_cast<const Image&>(other);
  picture_ = image.picture_;
  stretch_ = image.stretch_;
  borderStyle_ = image.borderStyle_;
}

// --- PictureBox -----------------------------------------------------------------------------------

PictureBox::PictureBox(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::PictureBox, name, index) {}

void PictureBox::setPicture(PicturePtr picture) {
  picture_ = std::move(picture);
  fitPicture();
  changed(Property::Picture);
}

void PictureBox::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  fitPicture();
  changed(Property::Bounds);
}

void PictureBox::setBorderStyle(int style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  fitPicture();
  changed(Property::Border);
}

void PictureBox::fitPicture() {
  if (!autoSize_ || !picture_) return;
  const int border = borderStyle_ ? 2 * kBorderPixels : 0;
  setBoundsQuietly(left(), top(), (picture_->widthPixels() + border) * owner().twipsPerPixelX(),
                   (picture_->heightPixels() + border) * owner().twipsPerPixelY());
}

void PictureBox::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& box = static_cast<const PictureBox&>(other);
  picture_ = box.picture_;
  autoSize_ = box.autoSize_;
  borderStyle_ = box.borderStyle_;
}

// --- Captioned controls ---------------------------------------------------------------------------

Label::Label(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Label, name, index) {}

void Label::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed(Property::Caption);
}

void Label::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  changed(Property::Appearance);
}

void Label::setForeColor(std::optional<Rgb> color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  changed(Property::Appearance);
}

void Label::setFont(std::optional<Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  changed(Property::Appearance);
}

void Label::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& label = static_cast<const Label&>(other);
  caption_ = label.caption_;
  link_ = label.link_;
  alignment_ = label.alignment_;
  foreColor_ = label.foreColor_;
  font_ = label.font_;
}

CommandButton::CommandButton(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::CommandButton, name, index) {}

void CommandButton::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed(Property::Caption);
}

void CommandButton::setDefault(bool on) {
  if (on == default_) return;
  default_ = on;
  changed(Property::Appearance);
}

void CommandButton::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  caption_ = static_cast<const CommandButton&>(other).caption_;
  default_ = false;  // a window has one default button
}

Frame::Frame(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Frame, name, index) {}

void Frame::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed(Property::Caption);
}

void Frame::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  caption_ = static_cast<const Frame&>(other).caption_;
  tabStop_ = static_cast<const Frame&>(other).tabStop_;
}

// --- TextBox --------------------------------------------------------------------------------------

TextBox::TextBox(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::TextBox, name, index) {}

void TextBox::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  caret_ = 0;
  changed(Property::Text);
  if (onChange) onChange();
}

void TextBox::setCaret(std::size_t position) {
  caret_ = std::min(position, text_.size());
  changed(Property::Caret);
}

void TextBox::userEdited(const std::string& text, std::size_t caret) {
  caret_ = std::min(caret, text.size());
  if (text == text_) return;
  text_ = text;
  if (onChange) onChange();
}

void TextBox::userEdited(const std::string& text) {
  // The end of what differs: past the common start, before the common end.
  const std::size_t shorter = std::min(text.size(), text_.size());
  std::size_t suffix = 0;
  while (suffix < shorter && text[text.size() - 1 - suffix] == text_[text_.size() - 1 - suffix]) {
    ++suffix;
  }
  userEdited(text, text.size() - suffix);
}

void TextBox::userKeyPress(int keyAscii) {
  if (onKeyPress) onKeyPress(keyAscii);
}

void TextBox::setMultiLine(bool on) {
  if (on == multiLine_) return;
  multiLine_ = on;
  changed(Property::Appearance);
}

void TextBox::setLocked(bool on) {
  if (on == locked_) return;
  locked_ = on;
  changed(Property::Appearance);
}

void TextBox::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& box = static_cast<const TextBox&>(other);
  text_ = box.text_;
  multiLine_ = box.multiLine_;
  locked_ = box.locked_;
}

// --- CheckBox -------------------------------------------------------------------------------------

CheckBox::CheckBox(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::CheckBox, name, index) {}

void CheckBox::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed(Property::Caption);
}

void CheckBox::setValue(int value) {
  if (value == value_) return;
  value_ = value;
  changed(Property::Value);
  raiseClick();
}

void CheckBox::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  changed(Property::Appearance);
}

void CheckBox::userClicked() {
  // The real box shows the click already: no word to the peer.
  value_ = value_ == 1 ? 0 : 1;
  raiseClick();
}

void CheckBox::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& box = static_cast<const CheckBox&>(other);
  caption_ = box.caption_;
  value_ = box.value_;
  alignment_ = box.alignment_;
}

// --- OptionButton ---------------------------------------------------------------------------------

OptionButton::OptionButton(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::OptionButton, name, index) {}

void OptionButton::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  changed(Property::Caption);
}

void OptionButton::setBackColor(std::optional<Rgb> color) {
  if (color == backColor_) return;
  backColor_ = color;
  changed(Property::Appearance);
}

void OptionButton::setValue(bool value) {
  if (value == value_) return;
  value_ = value;
  // Clear the other members of the group first, so the click sees a consistent group.
  if (value_) clearRestOfGroup();
  changed(Property::Value);
  if (value_) raiseClick();
}

void OptionButton::userSelected() {
  // The real button shows the selection already; the rest of the group is cleared through the
  // peer, since the model's group (the container) decides, not the real window's grouping.
  if (value_) return;
  value_ = true;
  clearRestOfGroup();
  raiseClick();
}

void OptionButton::clearRestOfGroup() {
  for (Control* control : owner().controls()) {
    if (control == this || control->kind() != ControlKind::OptionButton) continue;
    if (control->container() != container()) continue;
    auto* other = static_cast<OptionButton*>(control);
    if (other->value_) {
      other->value_ = false;
      other->changed(Property::Value);
    }
  }
}

void OptionButton::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  caption_ = static_cast<const OptionButton&>(other).caption_;
  backColor_ = static_cast<const OptionButton&>(other).backColor_;
  value_ = false;  // a new member of a group never takes the selection from element 0
}

// --- HScrollBar -----------------------------------------------------------------------------------

HScrollBar::HScrollBar(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::HScrollBar, name, index) {}

void HScrollBar::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  changed(Property::Value);
  setValue(value_);
}

void HScrollBar::setChanges(int smallChange, int largeChange) {
  smallChange_ = smallChange;
  largeChange_ = largeChange;
  changed(Property::Value);
}

int HScrollBar::clampToRange(int value) const {
  // min may lie above max (a reversed bar); the value stays between the two.
  return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void HScrollBar::setValue(int value) {
  value = clampToRange(value);
  if (value == value_) return;
  value_ = value;
  changed(Property::Value);
  if (onChange) onChange();
}

void HScrollBar::userScrolled(int value) {
  // The platform has moved the real thumb to the value it reports: no word to the peer. A value
  // outside the range is kept within it, and then the peer must show the kept value.
  const int kept = clampToRange(value);
  const bool valueChanges = kept != value_;
  value_ = kept;
  if (kept != value) changed(Property::Value);
  if (valueChanges && onChange) onChange();
}

void HScrollBar::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& bar = static_cast<const HScrollBar&>(other);
  min_ = bar.min_;
  max_ = bar.max_;
  value_ = bar.value_;
  smallChange_ = bar.smallChange_;
  largeChange_ = bar.largeChange_;
}

// --- Shape and Line -------------------------------------------------------------------------------

Shape::Shape(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Shape, name, index) {}

void Shape::setFillColor(Rgb color) {
  if (color == fillColor_) return;
  fillColor_ = color;
  changed(Property::Appearance);
}

void Shape::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  fillColor_ = static_cast<const Shape&>(other).fillColor_;
}

Line::Line(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Line, name, index) {}

void Line::setEnds(Twips x1, Twips y1, Twips x2, Twips y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  changed(Property::Appearance);
}

void Line::setColor(Rgb color) {
  if (color == color_) return;
  color_ = color;
  changed(Property::Appearance);
}

void Line::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  const auto& line = static_cast<const Line&>(other);
  x1_ = line.x1_;
  y1_ = line.y1_;
  x2_ = line.x2_;
  y2_ = line.y2_;
  color_ = line.color_;
}

// --- Timer ----------------------------------------------------------------------------------------

Timer::Timer(Window& owner, const char* name, int index)
    : Control(owner, ControlKind::Timer, name, index) {
  setVisible(false);
}

void Timer::setInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  changed(Property::Interval);
}

void Timer::tick() {
  if (enabled() && interval_ > 0 && onTimer) onTimer();
}

void Timer::copyPropertiesFrom(const Control& other) {
  Control::copyPropertiesFrom(other);
  interval_ = static_cast<const Timer&>(other).interval_;
}

// --- ControlArrayEvents ----------------------------------------------------------------------------

void ControlArrayEvents::wire(Control& element, int index) {
  element.onMouseDown = [this, index](int b, int s, Twips x, Twips y) {
    if (onMouseDown) onMouseDown(index, b, s, x, y);
  };
  element.onMouseMove = [this, index](int b, int s, Twips x, Twips y) {
    if (onMouseMove) onMouseMove(index, b, s, x, y);
  };
  element.onMouseUp = [this, index](int b, int s, Twips x, Twips y) {
    if (onMouseUp) onMouseUp(index, b, s, x, y);
  };
  element.onClick = [this, index] {
    if (onClick) onClick(index);
  };
  element.onDblClick = [this, index] {
    if (onDblClick) onDblClick(index);
  };
}

void ControlArrayEvents::wireChange(Callback<void()>& change, int index) {
  change = [this, index] {
    if (onChange) onChange(index);
  };
}

}  // namespace kav
