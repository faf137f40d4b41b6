#pragma once
// Ref<T>: a shared, nullable reference to a record. Copies refer to the same
// object, as a class reference does. Reading through a null Ref yields a
// default-constructed record, so nothing the server leaves out can crash a
// reader; writing through a null Ref throws.
#include <cstddef>
#include <memory>
#include <utility>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {

template <typename T>
class Ref {
 public:
  Ref() = default;  // null
  Ref(std::nullptr_t) {}
  explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}

  template <typename... Args>
  static Ref New(Args&&... args) {
    return Ref(std::make_shared<T>(std::forward<Args>(args)...));
  }

  bool IsNull() const { return p_ == nullptr; }
  explicit operator bool() const { return p_ != nullptr; }

  // Null-safe read.
  const T& operator*() const { return p_ ? *p_ : Default(); }
  const T* operator->() const { return p_ ? p_.get() : &Default(); }

  // Write access: the record must exist.
  T& Mut() const {
    if (!p_) throw NullReferenceError("write through a null reference");
    return *p_;
  }

  T* Get() const { return p_.get(); }
  const std::shared_ptr<T>& Shared() const { return p_; }

  // Identity: two Refs are equal when they refer to the same object (or both are null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

  static const T& Default() {
    static const T empty{};
    return empty;
  }

 private:
  std::shared_ptr<T> p_;
};

}  // namespace Quorvane::Core
