#pragma once
// Timed routines as C++20 coroutines. A routine waits with
// `co_await engine::wait(seconds)` (game time) and may run another routine
// to its end with `co_await other()`. It resumes on the main thread, in the
// first frame at or after its wake time, and ends (its frame destroyed, no
// further step run) when its component's object becomes inactive.
//
// Passing control between a routine and a sub-routine (entering one, and
// returning from it) goes through the driver's trampoline rather than
// symmetric transfer: the awaiter suspends and names the frame to run next,
// and the driver resumes it. Symmetric transfer needs guaranteed tail
// calls, which WebAssembly has only in some browsers.

#include <coroutine>
#include <exception>
#include <memory>
#include <string>

namespace engine {

// Shared by a routine and the sub-routines it awaits.
struct RoutineState {
    std::coroutine_handle<> resume;  // innermost suspended frame
    double wakeAt = 0;
    bool transfer = false;           // `resume` is to run at once, not after a wait
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                // A finished sub-routine hands control back to the routine that awaited it.
                auto& p = h.promise();
                if (p.continuation && p.state) {
                    p.state->resume = p.continuation;
                    p.state->transfer = true;
                }
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept {
        h_.promise().state = parent.promise().state;
        h_.promise().continuation = parent;
        h_.promise().state->resume = h_;
        h_.promise().state->transfer = true;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Game time now, for the wait awaiter; set by the engine.
double routineClock();

struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().state->resume = h;
        h.promise().state->wakeAt = routineClock() + seconds;
    }
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) { return Wait{seconds}; }

}  // namespace engine
