#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace zarnivo {

// What the innermost running task waits for before it is resumed.
struct TaskWait {
    enum class Kind { None, Seconds, Until, NextFrame };
    Kind kind = Kind::None;
    double resumeAt = 0;         // Seconds: scaled time
    std::int64_t afterFrame = 0; // NextFrame: resumed in a later frame than this
    std::function<bool()> until; // Until: resumed once true
};

// A background task: a coroutine owned by a component and resumed once per frame.
//   Task Blink() { for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; } }
// A task may await another task; the inner one runs to its end first.
class Task {
public:
    struct promise_type {
        TaskWait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        bool finished = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                p.finished = true;
                if (p.parent) {
                    p.parent.promise().child = {};
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool finished() const { return !handle_ || handle_.promise().finished; }

    // Runs the task on until it waits again, if what it waits for has come.
    // `now` is scaled time, `frame` the frame number.
    void Step(double now, std::int64_t frame);

    // Awaiting a task runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.promise().finished; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().parent = parent;
        parent.promise().child = handle_;
        return handle_;
    }
    void await_resume() noexcept {}

    // The scaled time and frame of the pass that is resuming tasks; awaiters read them.
    static double Now();
    static std::int64_t Frame();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables for a task's waits.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        h.promise().wait = TaskWait{TaskWait::Kind::Seconds, Task::Now() + seconds, 0, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle h) const {
        h.promise().wait = TaskWait{TaskWait::Kind::Until, 0, 0, predicate};
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        h.promise().wait = TaskWait{TaskWait::Kind::NextFrame, 0, Task::Frame(), {}};
    }
    void await_resume() const noexcept {}
};

} // namespace zarnivo
