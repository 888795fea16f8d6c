// Runs frame tasks. The engine owns one scheduler; components start tasks
// through Component::StartTask, which names the component as owner.
//
// Order within a frame (fixed):
// 1. StartTask runs the task's first step at once, inside the caller.
// 2. ResumeFramePass (after every Update): tasks waiting for the next frame,
//    for time or for a condition are resumed in the order they were started.
//    A task never resumes in the frame in which it suspended, except for
//    EndOfFrame and for waits on another task.
// 3. When a task ends (or is stopped), tasks waiting on it resume at once,
//    in start order, before the pass goes on.
// 4. ResumeEndOfFramePass (after drawing): EndOfFrame waits, in start order.
// 5. Reap (frame end): frames of ended and stopped tasks are destroyed.
// A task whose owner may no longer run (destroyed or deactivated) is
// stopped before its next step; it never runs again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/task/task.hpp"

namespace tomira::platform {

struct TaskClock {
  double gameTime = 0.0;
  double realTime = 0.0;
  std::uint64_t frame = 0;
};

class TaskScheduler {
 public:
  TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  // The clock that new waits measure from; set at the start of each frame.
  void SetClock(const TaskClock& clock) { clock_ = clock; }
  const TaskClock& Clock() const { return clock_; }

  // Takes the task and runs its first step at once. An empty task gives an
  // invalid handle.
  TaskHandle Start(Task task, TaskOwner* owner);
  // Marks the task stopped; it never resumes. Safe from inside any task,
  // including the one being stopped.
  void Stop(TaskHandle handle);
  void StopAllOf(const TaskOwner* owner);
  bool IsRunning(TaskHandle handle) const;
  std::size_t RunningCount() const;

  void ResumeFramePass();
  void ResumeEndOfFramePass();
  // Destroys the frames of ended tasks. Must not be called from a task.
  void Reap();

  // Used by the awaitables: the task currently executing.
  Task::Handle Current() const { return current_; }
  bool InEndOfFramePass() const { return inEndPass_; }
  TaskHandle StartChild(Task::Handle child, Task::Handle parent);

 private:
  enum class State : std::uint8_t { Running, Done, Stopped };
  struct Entry {
    std::uint64_t id = 0;
    Task::Handle handle;
    TaskOwner* owner = nullptr;
    State state = State::Running;
  };

  TaskHandle Adopt(Task::Handle handle, TaskOwner* owner);
  void Resume(std::size_t index);
  void Ended(std::uint64_t id);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  bool IsDue(const Wait& wait) const;

  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  std::uint64_t nextId_ = 1;
  TaskClock clock_;
  Task::Handle current_;
  bool inEndPass_ = false;
};

}  // namespace tomira::platform
