#pragma once
// What a library holds for the whole process (its Library object and the state its Application
// objects share) is made on first use and never destroyed. At exit the statics of the process are
// destroyed in the reverse order of their making, whatever library they belong to: an Application
// that another library's state still holds would end after its own library's statics are gone and
// release its shared resources on destroyed objects. The last Application to end still releases
// them; whatever is held at exit ends with the process.

#include <new>
#include <utility>

namespace framework {

template <typename T>
class NeverDestroyed {
 public:
  template <typename... Args>
  explicit NeverDestroyed(Args&&... args) {
    ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
  }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T& operator*() { return *std::launder(reinterpret_cast<T*>(storage_)); }
  const T& operator*() const { return *std::launder(reinterpret_cast<const T*>(storage_)); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace framework
