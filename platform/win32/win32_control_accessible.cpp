// The accessible object of a control's child window: the system's own, with the names the
// program gives the control (see win32_accessible.h).
#include <string>

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_accessible_object.h"
#include "platform/win32/win32_oleacc.h"

namespace kav::win32 {

// The system's own object for a standard control (role, states, place, actions, a text box's
// text), with the name, description and value the program gives the control. It may outlive
// the control (a reader releases it when it likes): once disconnected, every call fails.
class ControlAccessible final : public AccessibleObject {
 public:
  ControlAccessible(HWND hwnd, IAccessible* standard, const Control& control)
      : hwnd_(hwnd), standard_(standard), control_(&control) {}

  void disconnect() {
    control_ = nullptr;
    if (standard_ != nullptr) {
      standard_->Release();
      standard_ = nullptr;
    }
  }

  // --- IAccessible: the program's texts for the control itself, the rest the system's --------
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) {
      const std::string own = control_->accessibleName();
      if (!own.empty()) return textResult(own, name);
    }
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) {
      if (const std::optional<std::string> own = control_->accessibleValue()) {
        return textResult(*own, value);
      }
    }
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child) && !control_->accessibleDescription().empty()) {
      return textResult(control_->accessibleDescription(), description);
    }
    return standard_->get_accDescription(child, description);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent != nullptr) *parent = nullptr;
    return connected() ? standard_->get_accParent(parent) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count != nullptr) *count = 0;
    return connected() ? standard_->get_accChildCount(count) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (object != nullptr) *object = nullptr;
    return connected() ? standard_->get_accChild(child, object) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child) && isLink()) {
      setId(role, ROLE_SYSTEM_LINK);
      return S_OK;
    }
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return connected() ? standard_->get_accState(child, state) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (help != nullptr) *help = nullptr;
    return connected() ? standard_->get_accHelp(child, help) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (file != nullptr) *file = nullptr;
    return connected() ? standard_->get_accHelpTopic(file, child, topic) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (shortcut != nullptr) *shortcut = nullptr;
    return connected() ? standard_->get_accKeyboardShortcut(child, shortcut)
                       : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return connected() ? standard_->get_accFocus(focus) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return connected() ? standard_->get_accSelection(selection) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child) && isLink()) return textResult("Click", action);
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return connected() ? standard_->accSelect(flags, child) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return connected() ? standard_->accLocation(left, top, width, height, child)
                       : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return connected() ? standard_->accNavigate(direction, start, end) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
    return connected() ? standard_->accHitTest(x, y, found) : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child) && isLink()) {
      if (!IsWindowEnabled(GetAncestor(hwnd_, GA_ROOT))) return E_FAIL;  // a box is open
      // Not inside the reader's call: the click may show a message box.
      return PostMessageA(hwnd_, kLinkClickMessage, 0, 0) ? S_OK : E_FAIL;
    }
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // The last reference gone: the system's object is released with it.
  ~ControlAccessible() override { disconnect(); }

  bool isLink() const {
    return control_->kind() == ControlKind::Label && static_cast<const Label*>(control_)->link();
  }

  bool connected() const { return control_ != nullptr && standard_ != nullptr; }
  static HRESULT textResult(const std::string& text, BSTR* out) {
    *out = ansiToBstr(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HWND hwnd_;
  IAccessible* standard_;
  const Control* control_;
};

bool controlGetObject(HWND hwnd, const Control& control, WPARAM wParam, LPARAM lParam,
                      ControlAccessible*& object, LRESULT& result) {
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return false;
  const Oleacc& library = oleacc();
  if (library.lresultFromObject == nullptr || library.createStdAccessibleObject == nullptr) {
    return false;
  }
  if (object == nullptr) {
    IAccessible* standard = nullptr;
    if (FAILED(library.createStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
      return false;
    }
    object = new ControlAccessible(hwnd, standard, control);
  }
  result = library.lresultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(object));
  return true;
}

void disconnectControlObject(ControlAccessible*& object) {
  if (object == nullptr) return;
  object->disconnect();
  CoDisconnectObject(static_cast<IAccessible*>(object), 0);
  object->Release();
  object = nullptr;
}

}  // namespace kav::win32
