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
struct AliveToken {
  Object* object = nullptr;
};

class Object {
 public:
  explicit Object(std::string name = {});
  /// A copy is a new object: same name, new id, new alive token.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  virtual const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Unique within the process, never reused.
  uint64_t Id() const { return id_; }
  const std::shared_ptr<AliveToken>& Token() const { return token_; }

  /// Destroys a game object (with its children) or a component at the end of the frame.
  static void Destroy(Object* object);
  /// Destroys a game object or component at once.
  static void DestroyImmediate(Object* object);

 private:
  std::string name_;
  uint64_t id_;
  std::shared_ptr<AliveToken> token_;
};

/// Untyped weak reference. Copies made while a tree is being instantiated are
/// remembered so that the copy can point them at its own objects.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* object) : token_(object ? object->Token() : nullptr) {}
  RefBase(const RefBase& other);
  RefBase(RefBase&& other) noexcept;
  RefBase& operator=(const RefBase& other) = default;
  RefBase& operator=(RefBase&& other) noexcept = default;
  ~RefBase();

  Object* GetObject() const { return token_ ? token_->object : nullptr; }
  /// True while the object lives.
  bool IsAlive() const { return GetObject() != nullptr; }
  void Reset() { token_.reset(); }
  /// Points this reference at another object (used when copies are remapped).
  void Retarget(const Object* object) { token_ = object ? object->Token() : nullptr; }

 private:
  std::shared_ptr<AliveToken> token_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(object) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : RefBase(other.Get()) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return IsAlive(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace korvo
