// Frame tasks: C++20 coroutines that run a few steps per frame.
//
//   Task Blink(Node* lamp) {
//     for (int i = 0; i < 4; ++i) {
//       lamp->SetActive(!lamp->ActiveSelf());
//       co_await Seconds(0.125);          // game time, scaled
//     }
//   }
//   TaskHandle h = component.StartTask(Blink(lamp));
//
// Waits: NextFrame(), Seconds(t) (game time), RealSeconds(t) (unscaled real
// time), EndOfFrame(), Until(pred), While(pred), `co_await handle` (another
// task ends) and `co_await SomeTask()` (runs a sub-task owned by the same
// owner and waits for it).
//
// Rules that keep coroutine frames safe (GCC 12):
// - take parameters by value; a reference parameter dangles after the
//   first suspension;
// - bind a lambda that owns anything (a string, a shared_ptr) to a named
//   variable before the co_await expression that uses it
//   (`auto ready = [name] {...}; co_await Until(ready);`); Until and While
//   refuse such temporaries at compile time;
// - never write a coroutine as a capturing lambda: its captures live in the
//   lambda object, which is gone after the first suspension;
// - a task never destroys itself or another task directly: Stop() marks it
//   and the scheduler frees the frame at the end of the frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace tomira::platform {

class TaskScheduler;

// Who a task belongs to. The scheduler asks before each resumption; a task
// whose owner says no is stopped.
class TaskOwner {
 public:
  virtual bool TasksMayRun() const = 0;

 protected:
  ~TaskOwner() = default;
};

struct TaskHandle {
  std::uint64_t id = 0;
  bool Valid() const { return id != 0; }
  friend bool operator==(TaskHandle, TaskHandle) = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, OtherTask };

// What a suspended task waits for. `frame` is the frame it suspended in.
struct Wait {
  WaitKind kind = WaitKind::None;
  std::uint64_t frame = 0;
  bool duringEndOfFrame = false;
  double until = 0.0;
  std::function<bool()> condition;
  bool resumeWhen = true;  // Until: resume when true; While: when false
  std::uint64_t otherTask = 0;
};

class [[nodiscard]] Task {
 public:
  struct promise_type {
    Wait wait;
    TaskScheduler* scheduler = nullptr;
    TaskOwner* owner = nullptr;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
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

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Empty() const { return !handle_; }

  // `co_await SubTask()`: starts it at once under the same owner and waits
  // until it ends.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// --- Waits ----------------------------------------------------------------

namespace detail {

struct SimpleWait {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct ConditionWait {
  Wait wait;
  bool await_ready() const { return !wait.condition || wait.condition() == wait.resumeWhen; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

struct HandleWait {
  TaskHandle handle;
  bool await_ready() const noexcept { return !handle.Valid(); }
  bool await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

inline Wait MakeWait(WaitKind kind, double until = 0.0) {
  Wait w;
  w.kind = kind;
  w.until = until;
  return w;
}

inline Wait MakeConditionWait(std::function<bool()> condition, bool resumeWhen) {
  Wait w;
  w.kind = WaitKind::Condition;
  w.condition = std::move(condition);
  w.resumeWhen = resumeWhen;
  return w;
}

}  // namespace detail

// Resumes in the next frame's task pass.
inline detail::SimpleWait NextFrame() { return {detail::MakeWait(WaitKind::NextFrame)}; }
// Resumes once `seconds` of game time (scaled) have passed; never in the
// frame it was started.
inline detail::SimpleWait Seconds(double seconds) { return {detail::MakeWait(WaitKind::GameSeconds, seconds)}; }
// As Seconds, in unscaled real time (ignores the time scale).
inline detail::SimpleWait RealSeconds(double seconds) {
  return {detail::MakeWait(WaitKind::RealSeconds, seconds)};
}
// Resumes after the frame has been drawn, in this frame when possible.
inline detail::SimpleWait EndOfFrame() { return {detail::MakeWait(WaitKind::EndOfFrame)}; }
// Goes on at once when `condition` already holds; otherwise checks it once
// per frame in the task pass. A temporary condition that owns resources
// (captures a string, a shared_ptr, ...) is refused at compile time: GCC 12
// destroys such a temporary twice when it sits in the co_await expression.
template <class F>
detail::ConditionWait Until(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "bind this condition to a named variable before the co_await");
  return {detail::MakeConditionWait(std::function<bool()>(std::forward<F>(condition)), true)};
}
template <class F>
detail::ConditionWait While(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "bind this condition to a named variable before the co_await");
  return {detail::MakeConditionWait(std::function<bool()>(std::forward<F>(condition)), false)};
}
// `co_await handle`: waits until that task ends (finished or stopped).
inline detail::HandleWait operator co_await(TaskHandle handle) { return {handle}; }

}  // namespace tomira::platform
