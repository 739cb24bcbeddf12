// kav::Callback<R(Args...)>: a callable that can be empty, for event handlers and predicates,
// used as std::function is (assigned from a lambda or a function, tested with `if (handler)`,
// called with `handler(args)`), but cheaper to make and to carry.
//
// A callable of at most two pointers that is trivially copyable (a lambda capturing `this`, an
// index or a reference or two, a plain function) is held inside the Callback itself: making,
// copying and destroying one is copying three words, and each such callable costs one small
// function that calls it. Any other callable (one holding a std::string, say) is held on the
// heap, copied and deleted as std::function would. Calling an empty Callback is a programming
// error (it calls a null pointer).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace kav {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
  // Where the callable lives: inside (a small trivially copyable one) or behind words[0].
  struct Storage {
    void* words[2];
  };

  template <class F>
  static constexpr bool kHeldInside = std::is_trivially_copyable_v<F> &&
                                      sizeof(F) <= sizeof(Storage) &&
                                      alignof(F) <= alignof(Storage);

 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  Callback(F&& callable) {
    using Held = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Held> || std::is_member_pointer_v<Held>) {
      if (callable == nullptr) return;
    }
    if constexpr (kHeldInside<Held>) {
      ::new (static_cast<void*>(&storage_)) Held(std::forward<F>(callable));
      invoke_ = &invokeInside<Held>;
    } else {
      storage_.words[0] = new Held(std::forward<F>(callable));
      invoke_ = &invokeOnHeap<Held>;
      manage_ = &manageOnHeap<Held>;
    }
  }

  Callback(const Callback& other) : invoke_(other.invoke_), manage_(other.manage_) {
    if (manage_ != nullptr) {
      manage_(Operation::Copy, storage_, other.storage_);
    } else {
      storage_ = other.storage_;
    }
  }
  Callback(Callback&& other) noexcept
      : storage_(other.storage_), invoke_(other.invoke_), manage_(other.manage_) {
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }
  Callback& operator=(const Callback& other) {
    if (this != &other) *this = Callback(other);
    return *this;
  }
  Callback& operator=(Callback&& other) noexcept {
    if (this != &other) {
      release();
      storage_ = other.storage_;
      invoke_ = other.invoke_;
      manage_ = other.manage_;
      other.invoke_ = nullptr;
      other.manage_ = nullptr;
    }
    return *this;
  }
  Callback& operator=(std::nullptr_t) {
    release();
    return *this;
  }
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  Callback& operator=(F&& callable) {
    using Held = std::decay_t<F>;
    if constexpr (kHeldInside<Held> && !std::is_pointer_v<Held> &&
                  !std::is_member_pointer_v<Held>) {
      // In place: no Callback in between to move from and destroy.
      release();
      ::new (static_cast<void*>(&storage_)) Held(std::forward<F>(callable));
      invoke_ = &invokeInside<Held>;
      return *this;
    } else {
      return *this = Callback(std::forward<F>(callable));
    }
  }
  ~Callback() { release(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  friend bool operator==(const Callback& callback, std::nullptr_t) { return !callback; }
  friend bool operator!=(const Callback& callback, std::nullptr_t) { return !!callback; }

  R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

 private:
  enum class Operation { Copy, Destroy };

  template <class F>
  static F& inside(const Storage& storage) {
    return *std::launder(reinterpret_cast<F*>(const_cast<Storage*>(&storage)));
  }
  template <class F>
  static R invokeInside(const Storage& storage, Args... args) {
    return static_cast<R>(inside<F>(storage)(std::forward<Args>(args)...));
  }
  template <class F>
  static R invokeOnHeap(const Storage& storage, Args... args) {
    return static_cast<R>((*static_cast<F*>(storage.words[0]))(std::forward<Args>(args)...));
  }
  template <class F>
  static void manageOnHeap(Operation operation, Storage& target, const Storage& source) {
    if (operation == Operation::Copy) {
      target.words[0] = new F(*static_cast<const F*>(source.words[0]));
    } else {
      delete static_cast<F*>(target.words[0]);
    }
  }

  void release() {
    if (manage_ != nullptr) manage_(Operation::Destroy, storage_, storage_);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

  Storage storage_{};
  R (*invoke_)(const Storage&, Args...) = nullptr;
  void (*manage_)(Operation, Storage&, const Storage&) = nullptr;
};

}  // namespace kav
