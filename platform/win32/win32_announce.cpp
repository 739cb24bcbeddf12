#include "platform/win32/win32_announce.h"

#include "platform/win32/system_library.h"
#include "platform/win32/win32_accessible_object.h"
#include "platform/win32/win32_oleacc.h"

namespace kav::win32 {

namespace {

// uiautomationcore.dll's functions (the provider is an IRawElementProviderSimple, passed on as
// it came) and the values of its enumerations used here.
using UiaHostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IUnknown**);
using UiaRaiseNotificationEventFunction = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int kNotificationKindActionCompleted = 2;
constexpr int kNotificationProcessingImportantMostRecent = 1;

struct UiAutomation {
  bool tried = false;
  UiaHostProviderFromHwndFunction hostProviderFromHwnd = nullptr;
  UiaRaiseNotificationEventFunction raiseNotificationEvent = nullptr;
};

UiAutomation& uiAutomation() {
  static UiAutomation loaded;
  if (!loaded.tried) {
    loaded.tried = true;
    HMODULE module = loadSystemLibrary("uiautomationcore.dll");
    loaded.raiseNotificationEvent =
        systemFunction<UiaRaiseNotificationEventFunction>(module, "UiaRaiseNotificationEvent");
    if (loaded.raiseNotificationEvent != nullptr) {
      loaded.hostProviderFromHwnd =
          systemFunction<UiaHostProviderFromHwndFunction>(module, "UiaHostProviderFromHwnd");
    }
  }
  return loaded;
}

// The latest announcement: its window and its text, which the alert's object names. Kept to the
// program's end.
HWND latestWindow = nullptr;
BSTR latestText = nullptr;

// True when UI Automation took the notification.
bool notifyThroughUiAutomation(HWND hwnd, BSTR text) {
  const UiAutomation& uia = uiAutomation();
  if (uia.raiseNotificationEvent == nullptr || uia.hostProviderFromHwnd == nullptr) return false;
  IUnknown* provider = nullptr;
  if (FAILED(uia.hostProviderFromHwnd(hwnd, &provider)) || provider == nullptr) return false;
  BSTR activity = SysAllocString(L"Kavetta.Announcement");
  const HRESULT hr = uia.raiseNotificationEvent(provider, kNotificationKindActionCompleted,
                                                kNotificationProcessingImportantMostRecent,
                                                text, activity);
  SysFreeString(activity);
  provider->Release();
  return SUCCEEDED(hr);
}

// The alert's object: its name the text it was made with, role alert, read-only; nothing else
// to ask of it. What it does not answer it leaves to the
// caller's own out values (a reader's call comes through COM's stub, which gives them empty).
class AnnouncementAccessible final : public AccessibleObject {
 public:
  explicit AnnouncementAccessible(BSTR text) : text_(text) {}

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override { return E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr || !isSelf(child)) return E_INVALIDARG;
    *name = SysAllocString(text_);
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return answer(child, role, ROLE_SYSTEM_ALERT);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return answer(child, state, STATE_SYSTEM_READONLY);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG, LONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AnnouncementAccessible() override { SysFreeString(text_); }

  static HRESULT answer(const VARIANT& child, VARIANT* out, LONG value) {
    if (out == nullptr || !isSelf(child)) return E_INVALIDARG;
    setId(out, value);
    return S_OK;
  }

  BSTR text_;
};

}  // namespace

void announce(HWND hwnd, const std::string& text) {
  if (hwnd == nullptr || text.empty()) return;
  SysFreeString(latestText);
  latestText = ansiToBstr(text);
  latestWindow = hwnd;
  if (latestText == nullptr || notifyThroughUiAutomation(hwnd, latestText)) return;
  NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd, kAnnouncementObjectId, CHILDID_SELF);
}

bool announcementGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != kAnnouncementObjectId) return false;
  if (hwnd != latestWindow || latestText == nullptr) return false;
  const Oleacc& library = oleacc();
  if (library.lresultFromObject == nullptr) return false;
  auto* object = new AnnouncementAccessible(SysAllocString(latestText));
  result = library.lresultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

}  // namespace kav::win32
