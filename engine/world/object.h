#pragma once
// Object: the base of everything that lives in a world (game objects and
// their components). Ref<T>: a weak reference that reads as missing once its
// object is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace korvo {

class Object;

/// Shared between an object and every Ref to it; cleared when the object dies.
/// Counted without atomics: objects and references belong to the main thread.
struct AliveToken {
  Object* object = nullptr;
  uint32_t references = 0;
};

/// Kept small on purpose (three words besides the vtable): every component is
/// an Object, and the every-frame walk reads many of them.
class Object {
 public:
  Object();
  /// A copy is a new object: new id, new alive token.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Named objects (game objects, scenes) override these; a component shares its object's name.
  virtual const std::string& Name() const;
  virtual void SetName(std::string /*name*/) {}
  /// Unique within the process, never reused.
  uint64_t Id() const { return id_; }
  AliveToken* Token() const { return token_; }

  /// Destroys a game object (with its children) or a component at the end of the frame.
  static void Destroy(Object* object);
  /// Destroys a game object or component at once.
  static void DestroyImmediate(Object* object);

 private:
  uint64_t id_;
  AliveToken* token_;
};

/// Untyped weak reference. Copies made while a tree is being instantiated are
/// remembered so that the copy can point them at its own objects.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : token_(object ? object->Token() : nullptr) { Acquire(); }
  RefBase(const RefBase& other);
  RefBase(RefBase&& other) noexcept;
  RefBase& operator=(const RefBase& other);
  RefBase& operator=(RefBase&& other) noexcept;
  ~RefBase();

  Object* GetObject() const { return token_ ? token_->object : nullptr; }
  /// True while the object lives.
  bool IsAlive() const { return GetObject() != nullptr; }
  void Reset();
  /// Points this reference at another object (used when copies are remapped).
  void Retarget(const Object* object);

 private:
  void Acquire() {
    if (token_) ++token_->references;
  }
  AliveToken* token_ = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other.Get()) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace korvo
