#pragma once
// A reference to a scene object or component that never dangles: once the
// target is destroyed the reference reads as empty. Dereferencing an empty
// reference throws MissingReference, which the engine's error boundary turns
// into a logged error that ends the current handler.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

struct MissingReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : p_(other.weak()) {}

    // Empty when unset or when the target has been destroyed.
    T* get() const { return p_.lock().get(); }
    explicit operator bool() const { return !p_.expired(); }
    bool empty() const { return p_.expired(); }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* t = get();
        if (!t) throw MissingReference("reference to an object that does not exist");
        return *t;
    }

    void reset() { p_.reset(); }
    const std::weak_ptr<T>& weak() const { return p_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<T> p_;
};

}  // namespace engine
