// Portable windows and controls.
//
// A program is a set of windows with named controls and control arrays whose properties its
// handlers read and set, and whose events call its handlers. These classes hold every property
// themselves, in the units the handlers use (twips for places and sizes, pixels only inside a
// Picture). The platform makes them real through peers:
//
// - Services::attachWindow gives a Window its WindowPeer. From then on every property change of
//   the window or of one of its controls is told to that peer, which mirrors it into the real
//   window. Without a peer (plain host tests) nothing is mirrored.
// - The platform reports what the user does through the raise...() and user...() members. They
//   update the property without telling the peer again (no echo) and run the handler once.
// - Setting a value from code (TextBox::setText, CheckBox::setValue, ...) runs the control's
//   change or click handler at once, exactly as a change by the user would, and exactly once.
//
// Controls sit on a window's client area, or inside a Frame (see Control::setContainer); their
// left and top are relative to that container. Images always lie below the other controls;
// among the others a later-created control lies above an earlier one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/callback.h"
#include "platform/services.h"

namespace kav {

class AccessibleItems;
class Control;

// What changed, for a peer.
enum class Property {
  Bounds,       // left, top, width or height
  Visible,
  Enabled,
  Caption,      // window caption, label or button caption
  Picture,
  Border,
  Text,         // text box text
  Value,        // check box, option button, scroll bar value; also scroll bar range
  Interval,     // timer interval or enabled
  WindowState,  // normal, minimized, maximized
  Container,    // the frame a control sits in
  Appearance,   // alignment, colours, font, styles (default button, multi-line, locked...)
  FocusRectangle,  // the window's focus rectangle moved (Window::setFocusRectangle)
  Caret,        // text box caret place (TextBox::setCaret)
};

enum class ControlKind {
  Image,
  PictureBox,
  Label,
  TextBox,
  CheckBox,
  OptionButton,
  Frame,
  HScrollBar,
  CommandButton,
  Timer,
  Shape,  // a filled rectangle, windowless
  Line,   // a straight line, windowless
};

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

// A font other than the window's standard dialog font.
struct Font {
  std::string name;       // "MS Sans Serif"
  double points = 8.25;   // size in points
  bool bold = false;
  bool underline = false;
  bool operator==(const Font& other) const {
    return name == other.name && points == other.points && bold == other.bold &&
           underline == other.underline;
  }
};

// Horizontal alignment of a label's caption.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// The platform's mirror of one window and all of its controls.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void windowChanged(Property what) = 0;
  // The window was shown by Window::show: make it visible and active.
  virtual void activate() = 0;
  // A control created after attachWindow (a control array element), its properties set.
  // Controls that existed at attachWindow are found through Window::controls() instead.
  virtual void controlAdded(Control& control) = 0;
  // May name a control the peer has not been told of yet; the peer then ignores it.
  virtual void controlChanged(Control& control, Property what) = 0;
  // Runs from the control's destructor: only the Control base part is still valid.
  virtual void controlRemoved(Control& control) = 0;
  // Screen readers (see Window::focusControl and Window::announce); a peer without a reader's
  // side does nothing.
  virtual void focusControl(Control&) {}
  virtual void announce(const std::string&) {}
};

// --- Keys ------------------------------------------------------------------------------------
// Key events of a window: key codes are Windows' virtual-key numbers; shift is 1 Shift, 2 Ctrl,
// 4 Alt, as for the mouse. Only the keys a program here names are listed.
namespace key {
constexpr int kTab = 0x09;
constexpr int kReturn = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kF1 = 0x70;
constexpr int kF4 = 0x73;
constexpr int kF5 = 0x74;
constexpr int kF6 = 0x75;
constexpr int kF10 = 0x79;
constexpr int kApps = 0x5D;  // the menu key (the context menu's)
// Letters are their upper-case ASCII codes ('O', 'Y', 'Z').
// The shift state of key and mouse events alike, the masks added together.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;
}  // namespace key

using KeyHandler = Callback<void(int keyCode, int shift)>;

class Window {
 public:
  enum class State { Normal = 0, Minimized = 1, Maximized = 2 };

  // `name` is the window's name in the program ("Form1"). The twips-per-pixel factors convert
  // picture sizes for controls that take the size of their picture.
  Window(const char* name, double twipsPerPixelX, double twipsPerPixelY);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& name() const { return name_; }
  double twipsPerPixelX() const { return tppX_; }
  double twipsPerPixelY() const { return tppY_; }

  // Caption: a non-empty caption gives a title bar, an empty one none.
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);

  // Outer place and size, twips.
  Twips left() const { return left_; }
  Twips top() const { return top_; }
  Twips width() const { return width_; }
  Twips height() const { return height_; }
  void setLeft(Twips v) { move(v, top_, width_, height_); }
  void setTop(Twips v) { move(left_, v, width_, height_); }
  void setWidth(Twips v) { move(left_, top_, v, height_); }
  void setHeight(Twips v) { move(left_, top_, width_, v); }
  void move(Twips left, Twips top, Twips width, Twips height);

  bool visible() const { return visible_; }
  // Shows or hides the window; showing does not activate it.
  void setVisible(bool visible);
  // Makes the window visible and active.
  void show();
  void hide() { setVisible(false); }

  State windowState() const { return state_; }
  void setWindowState(State state);

  // Title-bar buttons, for a window with a caption: the control box (system menu and close
  // box) and the minimize button. Both off at creation; set them before the window is attached.
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool on) { controlBox_ = on; }
  bool minButton() const { return minButton_; }
  void setMinButton(bool on) { minButton_ = on; }

  // Double-clicks: while on (at creation), the second press of a primary-button double-click
  // on a control is reported as its DblClick, and that press's release as a MouseUp alone.
  // While off, every press is a MouseDown and every release over the pressed control a Click,
  // however quickly the presses follow each other.
  bool doubleClicks() const { return doubleClicks_; }
  void setDoubleClicks(bool on) { doubleClicks_ = on; }

  // Makes a visible window the active one (keyboard focus); a hidden window stays hidden.
  void activate();

  // The control the keyboard's selection is on, among those the window draws itself (a button
  // of a preview): while the window has the keyboard focus, the platform draws the system's
  // focus rectangle around it. nullptr (at creation): none.
  const Control* focusRectangle() const { return focusRectangle_; }
  void setFocusRectangle(const Control* control);

  // Unloaded windows stay as objects but have no real window any more.
  bool unloaded() const { return unloaded_; }

  // Handlers. Load runs once through load(); Unload runs from Services::unloadWindow (and when
  // the user closes the window); Resize runs when the window state or size changes.
  Callback<void()> onLoad;
  Callback<void()> onUnload;
  Callback<void()> onResize;
  // The user asks to close the window: its close box, Alt+F4 or the system menu's Close (never
  // an unload from code). Returns true to let the window close, which runs its Unload; false
  // keeps it open as it is. Unset: the window closes.
  Callback<bool()> onCloseRequest;
  // The pointer left the window's client area (the system's mouse-leave notice: to another
  // window, the desktop or the window's own title bar), while no mouse button holds on to one of
  // its controls.
  Callback<void()> onMouseLeave;
  void raiseMouseLeave();
  void load();

  // --- For the platform -----------------------------------------------------------------------
  void setPeer(std::unique_ptr<WindowPeer> peer);
  WindowPeer* peer() const { return peer_.get(); }
  // The real window has this outer place and size (it may differ from what was asked, for
  // example a title bar needs room). Updates the properties without telling the peer.
  void adoptBounds(Twips left, Twips top, Twips width, Twips height);
  // The user minimized, maximized or restored the window: updates the state, runs Resize.
  void userChangedState(State state);
  // Runs the unload handler and marks the window unloaded. Services::unloadWindow calls it.
  void runUnload();
  // The user asked to close the window: true when it may close (see onCloseRequest). The
  // platform then closes it through Services::unloadWindow.
  bool userAsksToClose();
  // Every control of the window in creation order.
  const std::vector<Control*>& controls() const { return controls_; }

  // --- Keys: what the window receives while it has the keyboard focus ---------------------------
  // KeyDown runs once when a key goes down (a held key's repeats are not reported), KeyUp when
  // it is released. LostFocus runs when the window loses the keyboard focus: the release of a
  // key held at that moment will not be reported to it.
  KeyHandler onKeyDown;
  KeyHandler onKeyUp;
  Callback<void()> onLostFocus;
  // A key pressed while the focus is anywhere in the window, its controls included, before the
  // control with the focus sees it (Ctrl+Z, F5): true when the program took it, and the
  // control then never sees it. `focus` is the control that has the focus (nullptr: the window
  // itself, or one the program does not know). Repeats of a held key come again. Runs before
  // onKeyDown.
  Callback<bool(int keyCode, int shift, const Control* focus)> onShortcut;
  // The platform: the user pressed or released a key, or the focus went elsewhere.
  bool raiseShortcut(int keyCode, int shift, const Control* focus = nullptr);
  void raiseKeyDown(int keyCode, int shift);
  void raiseKeyUp(int keyCode, int shift);
  void raiseLostFocus();

  // --- The system menu ---------------------------------------------------------------------------
  // Commands the program adds to the window's system menu (the control box's menu, Alt+Space),
  // below a separator, in this order. `caption` may name its key after a tab ("Undo\tCtrl+Z").
  // Ids are the program's own, 1 to 255. Set them before the window is attached.
  struct SystemMenuItem {
    int id;
    std::string caption;
  };
  const std::vector<SystemMenuItem>& systemMenuItems() const { return systemMenuItems_; }
  void setSystemMenuItems(std::vector<SystemMenuItem> items) { systemMenuItems_ = std::move(items); }
  Callback<void(int id)> onSystemMenu;
  // The platform: the user chose the item `id`.
  void raiseSystemMenu(int id);

  // --- Screen readers ---------------------------------------------------------------------------
  // The items a reader is shown inside the client area (see platform/accessible_items.h), or
  // nullptr for none; not owned. Set it before the window is attached, and back to nullptr
  // before the items go.
  void setAccessibleItems(AccessibleItems* items) { accessibleItems_ = items; }
  AccessibleItems* accessibleItems() const { return accessibleItems_; }
  // The keyboard focus goes to `control`, one of this window's controls with a window of its
  // own, while the window has the keyboard; otherwise nothing happens.
  void focusControl(Control& control) {
    if (peer_) peer_->focusControl(control);
  }
  // Tells a screen reader `text` (ANSI), what the program has just done that no control shows
  // ("Undo: screen place, Bottom right"). Nothing is shown on the screen.
  void announce(const std::string& text) {
    if (peer_) peer_->announce(text);
  }

 private:
  friend class Control;
  template <class T>
  friend class ControlArray;
  void registerControl(Control& control);
  void unregisterControl(Control& control);
  void announceControl(Control& control);
  void controlChanged(Control& control, Property what);

  std::string name_;
  double tppX_;
  double tppY_;
  std::string caption_;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
  bool unloaded_ = false;
  State state_ = State::Normal;
  bool controlBox_ = false;
  bool minButton_ = false;
  bool doubleClicks_ = true;
  std::vector<SystemMenuItem> systemMenuItems_;
  AccessibleItems* accessibleItems_ = nullptr;  // before peer_: the peer may read it as it goes
  const Control* focusRectangle_ = nullptr;
  std::unique_ptr<WindowPeer> peer_;
  std::vector<Control*> controls_;
};

// Mouse event arguments: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
// x and y in twips from the control's top-left corner.
namespace mouse {
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
}  // namespace mouse
using MouseHandler = Callback<void(int button, int shift, Twips x, Twips y)>;

class Control {
 public:
  Control(Window& owner, ControlKind kind, const char* name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Window& owner() const { return owner_; }
  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 outside a control array

  Twips left() const { return left_; }
  Twips top() const { return top_; }
  Twips width() const { return width_; }
  Twips height() const { return height_; }
  void setLeft(Twips v) { move(v, top_, width_, height_); }
  void setTop(Twips v) { move(left_, v, width_, height_); }
  void setWidth(Twips v) { move(left_, top_, v, height_); }
  void setHeight(Twips v) { move(left_, top_, width_, v); }
  void move(Twips left, Twips top, Twips width, Twips height);

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The frame this control sits in; nullptr for the window's client area.
  Control* container() const { return container_; }
  void setContainer(Control* frame);

  // Free text for the program's own use; never shown.
  std::string tag;

  // --- Screen readers ---------------------------------------------------------------------------
  // What a reader says for the control, for one whose caption says too little or that has none
  // (a text box or scroll bar named by the label drawn beside it, an option button drawn as a
  // place on a picture); empty: its caption, as accessibleName() gives it. ANSI text.
  void setAccessibleName(std::string name) { accessibleName_ = std::move(name); }
  // What a reader may add after the name: what the control is for. Empty: nothing.
  const std::string& accessibleDescription() const { return accessibleDescription_; }
  void setAccessibleDescription(std::string text) { accessibleDescription_ = std::move(text); }
  // The tip the system shows while the pointer rests on the control (a control with a window
  // of its own); empty: none. ANSI text. Set it before the window is attached.
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string text) { toolTip_ = std::move(text); }
  // The name a reader says: the one set, else the caption of a control that has one with its
  // mnemonic marks taken out ("&WRITE" says "WRITE", "&&" one "&"); empty when there is none.
  std::string accessibleName() const;
  // The value a reader says, for the kinds whose value is no caption: a scroll bar's value as
  // a decimal number ("3"); none for the other kinds (the system's own: a text box's text).
  virtual std::optional<std::string> accessibleValue() const { return std::nullopt; }

  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
  Callback<void()> onClick;
  Callback<void()> onDblClick;

  // --- For the platform: what the user did ------------------------------------------------------
  void raiseMouseDown(int button, int shift, Twips x, Twips y);
  void raiseMouseMove(int button, int shift, Twips x, Twips y);
  void raiseMouseUp(int button, int shift, Twips x, Twips y);
  void raiseClick();
  void raiseDblClick();

  // Copies the properties (not the handlers, name or index) of `other`, of the same kind.
  // Control arrays use it to load a new element as a copy of element 0.
  virtual void copyPropertiesFrom(const Control& other);

 protected:
  void changed(Property what);
  // Sets place and size without telling anything; for subclasses that resize themselves.
  void setBoundsQuietly(Twips left, Twips top, Twips width, Twips height);

 private:
  Window& owner_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  Control* container_ = nullptr;
  std::string accessibleName_;
  std::string accessibleDescription_;
  std::string toolTip_;
};

// The caption a control shows, its mnemonic marks taken out ("&WRITE" shows "WRITE", "&&" one
// "&"); empty for the kinds without a caption.
std::string shownCaption(const Control& control);

// An image control: shows a picture, windowless, below every other control.
// Without stretching it takes the size of each picture it is given.
class Image : public Control {
 public:
  Image(Window& owner, const char* name, int index = -1);
  const PicturePtr& picture() const { return picture_; }
  // nullptr clears the picture and keeps the size.
  void setPicture(PicturePtr picture);
  bool stretch() const { return stretch_; }
  // Turning stretch off gives the image the size of its picture again.
  void setStretch(bool stretch);
  // Border: 0 none, 1 a single line of 1 pixel around the picture, adding to the outer size.
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  void copyPropertiesFrom(const Control& other) override;

 private:
  void fitPicture();
  PicturePtr picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

// A picture box: a window of its own that shows a picture at its top-left corner.
// With autoSize it takes the size of its picture plus its border.
class PictureBox : public Control {
 public:
  PictureBox(Window& owner, const char* name, int index = -1);
  const PicturePtr& picture() const { return picture_; }
  // nullptr clears the picture and keeps the size.
  void setPicture(PicturePtr picture);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  // Border: 0 none, 1 a single line of kBorderPixels around the picture.
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  static constexpr int kBorderPixels = 1;
  void copyPropertiesFrom(const Control& other) override;

 private:
  void fitPicture();
  PicturePtr picture_;
  bool autoSize_ = true;
  int borderStyle_ = 0;
};

// A label: a caption drawn by the window (windowless, opaque), below every windowed control.
class Label : public Control {
 public:
  Label(Window& owner, const char* name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  // Text colour; none: the system's button text colour.
  const std::optional<Rgb>& foreColor() const { return foreColor_; }
  void setForeColor(std::optional<Rgb> color);
  // Font; none: the window's dialog font.
  const std::optional<Font>& font() const { return font_; }
  void setFont(std::optional<Font> font);
  // A link: the keyboard reaches it as a Tab stop, where Enter or Space clicks it as the mouse
  // does, and a reader hears a link. Off at creation; set it before the window is attached.
  bool link() const { return link_; }
  void setLink(bool on) { link_ = on; }
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string caption_;
  bool link_ = false;
  Alignment alignment_ = Alignment::Left;
  std::optional<Rgb> foreColor_;
  std::optional<Font> font_;
};

class TextBox : public Control {
 public:
  TextBox(Window& owner, const char* name, int index = -1);
  const std::string& text() const { return text_; }
  // Runs onChange when the text differs from the old one. The caret goes to the start, as
  // Windows puts it when a program sets an edit box's text.
  void setText(const std::string& text);
  // Where the caret stands, in bytes from the start of the text (a double-byte character is
  // two), nothing selected: where the user's typing goes in. The program sets it with setCaret;
  // the platform reports the user's own with userEdited.
  std::size_t caret() const { return caret_; }
  // Puts the caret at `position` (at most the text's length), nothing selected.
  void setCaret(std::size_t position);
  Callback<void()> onChange;
  // A character the user types (its ANSI code), before it goes into the box. The handler
  // cannot cancel it.
  Callback<void(int keyAscii)> onKeyPress;
  // The platform: the user edited the text, leaving the caret at `caret`.
  void userEdited(const std::string& text, std::size_t caret);
  // The same with the caret after the part that the edit changed, as typing leaves it.
  void userEdited(const std::string& text);
  // The platform: the user typed a character.
  void userKeyPress(int keyAscii);

  // Several lines with a vertical scroll bar, wrapping at the box's width; set before the window
  // is attached. Off at creation.
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool on);
  // Locked: the text can be read, selected and copied, not edited. Off at creation.
  bool locked() const { return locked_; }
  void setLocked(bool on);
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string text_;
  std::size_t caret_ = 0;
  bool multiLine_ = false;
  bool locked_ = false;
};

// A push button. "&" in the caption marks its mnemonic (Alt + the letter presses it).
class CommandButton : public Control {
 public:
  CommandButton(Window& owner, const char* name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // The window's default button: Enter presses it unless another button has the focus. At most
  // one per window is meant to be; false at creation.
  bool isDefault() const { return default_; }
  void setDefault(bool on);
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string caption_;
  bool default_ = false;
};

// Value 0 clear, 1 ticked, 2 greyed. Setting a different value runs onClick.
class CheckBox : public Control {
 public:
  CheckBox(Window& owner, const char* name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  int value() const { return value_; }
  void setValue(int value);
  // Left: the box stands left of its caption (at creation); Right: right of it.
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  // The platform: the user clicked it (clear <-> ticked).
  void userClicked();
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string caption_;
  int value_ = 0;
  Alignment alignment_ = Alignment::Left;
};

// Option buttons in the same container (window or frame) form a group: selecting one clears the
// others. Setting value to true runs onClick of the selected one.
class OptionButton : public Control {
 public:
  OptionButton(Window& owner, const char* name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // Background colour around the button; none: the system's button face colour.
  const std::optional<Rgb>& backColor() const { return backColor_; }
  void setBackColor(std::optional<Rgb> color);
  bool value() const { return value_; }
  void setValue(bool value);
  // The platform: the user selected it.
  void userSelected();
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string caption_;
  std::optional<Rgb> backColor_;
  void clearRestOfGroup();
  bool value_ = false;
};

class Frame : public Control {
 public:
  Frame(Window& owner, const char* name, int index = -1);
  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // A Tab stop of its own, for a frame of pictures the window draws (a pad): the keyboard focus
  // can rest on the frame, which then shows a focus rectangle, and the keys pressed there
  // (arrows, Enter, Space and the others; a held key once) go to onKeyDown. Off at creation;
  // set it before the window is attached.
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on) { tabStop_ = on; }
  KeyHandler onKeyDown;
  // The platform: a key went down while the frame had the focus.
  void raiseKeyDown(int keyCode, int shift) {
    if (onKeyDown) onKeyDown(keyCode, shift);
  }
  void copyPropertiesFrom(const Control& other) override;

 private:
  std::string caption_;
  bool tabStop_ = false;
};

// A horizontal scroll bar. Setting a different value (kept within min..max) runs onChange.
class HScrollBar : public Control {
 public:
  HScrollBar(Window& owner, const char* name, int index = -1);
  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  int smallChange() const { return smallChange_; }
  int largeChange() const { return largeChange_; }
  void setRange(int min, int max);
  void setChanges(int smallChange, int largeChange);
  void setValue(int value);
  Callback<void()> onChange;
  // The platform: the user moved the thumb or clicked an arrow or the track.
  void userScrolled(int value);
  void copyPropertiesFrom(const Control& other) override;
  std::optional<std::string> accessibleValue() const override {
    return std::to_string(value_);
  }

 private:
  int clampToRange(int value) const;
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
};

// A rectangle filled with one colour, drawn by the window (windowless, with the images).
class Shape : public Control {
 public:
  Shape(Window& owner, const char* name, int index = -1);
  Rgb fillColor() const { return fillColor_; }
  void setFillColor(Rgb color);
  void copyPropertiesFrom(const Control& other) override;

 private:
  Rgb fillColor_ = 0x000000;
};

// A line one pixel wide from (x1, y1) to (x2, y2), twips in its container, drawn by the window
// (windowless, with the images). Its bounds are the rectangle the two ends span.
class Line : public Control {
 public:
  Line(Window& owner, const char* name, int index = -1);
  Twips x1() const { return x1_; }
  Twips y1() const { return y1_; }
  Twips x2() const { return x2_; }
  Twips y2() const { return y2_; }
  void setEnds(Twips x1, Twips y1, Twips x2, Twips y2);
  Rgb color() const { return color_; }
  void setColor(Rgb color);
  void copyPropertiesFrom(const Control& other) override;

 private:
  Twips x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Rgb color_ = 0x000000;
};

// Runs onTimer every interval() milliseconds while enabled and interval() > 0. Invisible.
class Timer : public Control {
 public:
  Timer(Window& owner, const char* name, int index = -1);
  int interval() const { return interval_; }
  void setInterval(int milliseconds);
  bool timerEnabled() const { return enabled(); }
  Callback<void()> onTimer;
  // The platform: the interval has passed.
  void tick();
  void copyPropertiesFrom(const Control& other) override;

 private:
  int interval_ = 0;
};

// The handlers a control array's elements share, and the wiring of an element's events to them:
// the same for every kind of element, so made once and not for each ControlArray<T>.
class ControlArrayEvents {
 public:
  Callback<void(int index, int button, int shift, Twips x, Twips y)> onMouseDown;
  Callback<void(int index, int button, int shift, Twips x, Twips y)> onMouseMove;
  Callback<void(int index, int button, int shift, Twips x, Twips y)> onMouseUp;
  Callback<void(int index)> onClick;
  Callback<void(int index)> onDblClick;
  // Change handler of value controls (TextBox, HScrollBar): runs with the element's index.
  Callback<void(int index)> onChange;

 protected:
  ControlArrayEvents() = default;
  ControlArrayEvents(const ControlArrayEvents&) = delete;
  ControlArrayEvents& operator=(const ControlArrayEvents&) = delete;
  // The element's mouse and click events run the handlers above with `index`.
  void wire(Control& element, int index);
  // The element's change event (`change`, its onChange) runs onChange with `index`.
  void wireChange(Callback<void()>& change, int index);
};

// A control array: elements with indexes sharing one set of handlers that receive the index.
// Element 0 exists from the start and can never be unloaded. load(i) creates element i as a
// hidden copy of element 0 (its place, size, picture, border, caption ...).
template <class T>
class ControlArray : public ControlArrayEvents {
 public:
  ControlArray(Window& owner, const char* name) : owner_(owner), name_(name) {
    create(0);
  }

  bool exists(int index) const {
    return index >= 0 && index < static_cast<int>(elements_.size()) && elements_[index];
  }
  // The element must exist (exists(index)); anything else is a programming error.
  T& operator[](int index) { return *elements_.at(index); }
  const T& operator[](int index) const { return *elements_.at(index); }

  // Creates element `index` (which must not exist yet) as a hidden copy of element 0.
  T& load(int index) {
    T& element = create(index);
    element.copyPropertiesFrom(*elements_.at(0));
    element.setVisible(false);
    owner_.announceControl(element);
    return element;
  }
  // Removes element `index`; element 0 and missing elements are left alone.
  void unload(int index) {
    if (index == 0 || !exists(index)) return;
    elements_[index].reset();
    while (!elements_.back()) elements_.pop_back();
  }
  // Existing indexes, rising.
  std::vector<int> indexes() const {
    std::vector<int> result;
    for (int index = 0; index < static_cast<int>(elements_.size()); ++index) {
      if (elements_[index]) result.push_back(index);
    }
    return result;
  }
  int count() const {
    int count = 0;
    for (const auto& element : elements_) count += element ? 1 : 0;
    return count;
  }

 private:
  T& create(int index) {
    auto element = std::make_unique<T>(owner_, name_, index);
    T& ref = *element;
    wire(ref, index);
    if constexpr (std::is_same_v<T, TextBox> || std::is_same_v<T, HScrollBar>) {
      wireChange(ref.onChange, index);
    }
    if (index >= static_cast<int>(elements_.size())) elements_.resize(index + 1);
    elements_[index] = std::move(element);
    return ref;
  }

  Window& owner_;
  const char* name_;  // each element's name, a literal
  // By index; a null one at an index that is not loaded.
  std::vector<std::unique_ptr<T>> elements_;
};

}  // namespace kav
