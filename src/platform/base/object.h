// Object: the base of everything a Ref can name. Ref<T>: a handle that tests false once its target is destroyed.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace wf {

class TypeInfo;

// Shared between an object and every handle to it. `alive` goes false when the object is destroyed (at the
// frame's end for scene objects); `freed` goes true when its memory is released (at the next scene unload).
struct Liveness {
  bool alive = true;
  bool freed = false;
};

// Thrown for going through an empty Ref, or through one whose target's memory is gone.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& life() const { return life_; }
  int GetInstanceID() const { return instanceId_; }

  // The type description, for message routing, templates and scripts: by default the one registered for this
  // object's own C++ type, if any. Types that describe themselves otherwise override it.
  virtual const TypeInfo* GetTypeInfo() const;

  // The object's own text under a format item's format ("N2", "hh\\:mm"; empty when the item has none), for an
  // object that has a text conversion of its own, such as a script value. None for the rest, which print by their
  // type's name.
  virtual std::optional<std::string> FormatText(std::string_view format) const;

 protected:
  // Marks the object dead; its fields stay readable until its memory is released.
  void MarkDestroyed() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
  int instanceId_;
};

// Instance ids count up from 1 per game (Application::Reset starts them again), so a seeded run repeats them.
int NextInstanceId();

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.Life()) {}

  // True while the target exists and has not been destroyed.
  explicit operator bool() const { return life_ && life_->alive; }
  bool IsDestroyed() const { return life_ && !life_->alive; }
  bool IsEmpty() const { return !life_; }

  // Reaches the target, destroyed or not, while its memory lasts; throws when empty or released.
  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  T& Get() const {
    if (!life_) throw MissingReferenceError("empty reference");
    if (life_->freed) throw MissingReferenceError("reference to a released object");
    return *ptr_;
  }
  // The target if it is alive, else null: for the common "if (auto* u = ref.Alive())" test.
  T* Alive() const { return *this ? ptr_ : nullptr; }

  template <class U>
  Ref<U> As() const {
    if (!life_ || life_->freed) return {};
    U* cast = dynamic_cast<U*>(ptr_);
    return cast ? Ref<U>(cast) : Ref<U>();
  }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& Life() const { return life_; }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return life_ == other.Life();  // one Liveness per object, never reused
  }
  bool operator==(std::nullptr_t) const { return !*this; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

}  // namespace wf
