/*
 * Runs coroutine tasks step by step and records in each promise what the task waits for. Adopt
 * registers a task and runs its first step; after that the two passes resume entries whose wait is
 * over, and Reap destroys the frames of those no longer running. The awaitables write the Wait
 * that IsDue and the passes read later. A step may start further tasks and so make entries_ grow,
 * which is why the loops go by index and no Entry reference may be used after a resume.
 */
#include "platform/task/task_scheduler.hpp"

#include <exception>
#include <string>

#include "platform/log/log.hpp"

namespace tomira::platform {
namespace {

// Sums of 1/60 s steps land a hair below whole seconds; the tolerance keeps
// a 1 s wait at exactly 60 frames of 1/60 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Rethrows to learn the exception's type and then swallows it. The coroutine goes on to its final
// suspend, so Resume sees it as done, and a parent awaiting it continues as after a normal end.
void Task::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string("Frame task ended by an exception: ") + e.what());
  } catch (...) {
    Log("Frame task ended by an unknown exception");
  }
}

// Returning false lets the awaiting task continue without suspending. The child's first step runs
// inside StartChild, while the parent's wait is still None, so Ended cannot find the parent if the
// child finishes there; the IsRunning check covers that case.
bool Task::await_suspend(Handle awaiting) {
  TaskScheduler* scheduler = awaiting.promise().scheduler;
  const TaskHandle child = scheduler->StartChild(Release(), awaiting);
  if (!scheduler->IsRunning(child)) return false;
  // The promise lives in the coroutine frame, so this reference holds even if StartChild made
  // entries_ reallocate.
  Wait& wait = awaiting.promise().wait;
  wait = detail::MakeWait(WaitKind::OtherTask);
  wait.frame = scheduler->Clock().frame;
  wait.otherTask = child.id;
  return true;
}

namespace detail {

void SimpleWait::await_suspend(Task::Handle h) {
  const TaskScheduler& scheduler = *h.promise().scheduler;
  Wait& w = h.promise().wait;
  w = wait;
  w.frame = scheduler.Clock().frame;
  w.duringEndOfFrame = scheduler.InEndOfFramePass();
  // Turns the duration into a deadline: Seconds(0.5) at game time 2.0 gives until = 2.5.
  if (w.kind == WaitKind::GameSeconds) w.until += scheduler.Clock().gameTime;
  if (w.kind == WaitKind::RealSeconds) w.until += scheduler.Clock().realTime;
}

void ConditionWait::await_suspend(Task::Handle h) {
  Wait& w = h.promise().wait;
  w = std::move(wait);
  w.frame = h.promise().scheduler->Clock().frame;
}

// A task that has ended, was stopped or is already reaped counts as not running, so the awaiting
// task goes on at once.
bool HandleWait::await_suspend(Task::Handle h) {
  TaskScheduler& scheduler = *h.promise().scheduler;
  if (!scheduler.IsRunning(handle)) return false;
  Wait& w = h.promise().wait;
  w = MakeWait(WaitKind::OtherTask);
  w.frame = scheduler.Clock().frame;
  w.otherTask = handle.id;
  return true;
}

}  // namespace detail

// Reap drops the entries whose frames it destroys, so each frame left here, running or not, is
// destroyed once.
TaskScheduler::~TaskScheduler() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

TaskHandle TaskScheduler::Start(Task task, TaskOwner* owner) {
  if (task.Empty()) return {};
  return Adopt(task.Release(), owner);
}

TaskHandle TaskScheduler::StartChild(Task::Handle child, Task::Handle parent) {
  if (!child) return {};
  return Adopt(child, parent.promise().owner);
}

// Scheduler and owner must be set before the first Resume, because the awaitables read them from
// the promise. The handle is returned even if the task ended in that first step; IsRunning tells.
// Ids start at 1, as 0 means an invalid handle.
TaskHandle TaskScheduler::Adopt(Task::Handle handle, TaskOwner* owner) {
  const std::uint64_t id = nextId_++;
  handle.promise().scheduler = this;
  handle.promise().owner = owner;
  index_[id] = entries_.size();
  entries_.push_back(Entry{id, handle, owner, State::Running});
  Resume(entries_.size() - 1);
  return TaskHandle{id};
}

void TaskScheduler::Resume(std::size_t index) {
  Entry& entry = entries_[index];
  if (entry.state != State::Running) return;
  const std::uint64_t id = entry.id;
  if (entry.owner != nullptr && !entry.owner->TasksMayRun()) {
    entry.state = State::Stopped;
    return;
  }
  const Task::Handle handle = entry.handle;
  // Clears the finished wait, so that nothing matches it while the step runs.
  handle.promise().wait = Wait{};
  // Steps nest when a task starts another, so the outer task is put back afterwards.
  const Task::Handle previous = current_;
  current_ = handle;
  handle.resume();
  current_ = previous;
  if (handle.done()) {
    Entry* e = Find(id);  // entries_ may have grown during the step
    // A task stopped during its own last step keeps the Stopped state; its waiters are released
    // either way.
    if (e != nullptr && e->state == State::Running) e->state = State::Done;
    Ended(id);
  }
}

void TaskScheduler::Ended(std::uint64_t id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.state == State::Running && e.handle.promise().wait.kind == WaitKind::OtherTask &&
        e.handle.promise().wait.otherTask == id && e.handle != current_) {
      Resume(i);
    }
  }
}

void TaskScheduler::Stop(TaskHandle handle) {
  Entry* e = Find(handle.id);
  // Only marks the entry. Waiters find out through IsDue when a frame pass next reaches them.
  if (e != nullptr && e->state == State::Running) e->state = State::Stopped;
}

void TaskScheduler::StopAllOf(const TaskOwner* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner && e.state == State::Running) e.state = State::Stopped;
  }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
  const Entry* e = Find(handle.id);
  return e != nullptr && e->state == State::Running;
}

std::size_t TaskScheduler::RunningCount() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.state == State::Running ? 1 : 0;
  return n;
}

bool TaskScheduler::IsDue(const Wait& wait) const {
  // A wait made in frame 10 is first looked at in frame 11.
  const bool laterFrame = clock_.frame > wait.frame;
  switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::GameSeconds:
      // With until = 1.0, a clock at 0.9999999 already counts as due.
      return laterFrame && clock_.gameTime + kTimeEpsilon >= wait.until;
    case WaitKind::RealSeconds:
      return laterFrame && clock_.realTime + kTimeEpsilon >= wait.until;
    case WaitKind::Condition:
      return laterFrame && (!wait.condition || wait.condition() == wait.resumeWhen);
    case WaitKind::OtherTask:
      // Normally resumed the moment the other task ends; this catches a
      // task that was stopped rather than finished.
      return !IsRunning(TaskHandle{wait.otherTask});
    case WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void TaskScheduler::ResumeFramePass() {
  // Tasks started during the pass are visited too, but their time, frame and condition waits carry
  // this frame's number and are not yet due.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.state != State::Running) continue;
    // Checked before the wait, so a task with a long wait is stopped now and can be reaped without
    // waiting for its deadline.
    if (e.owner != nullptr && !e.owner->TasksMayRun()) {
      e.state = State::Stopped;
      continue;
    }
    if (IsDue(e.handle.promise().wait)) Resume(i);
  }
}

void TaskScheduler::ResumeEndOfFramePass() {
  inEndPass_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.state != State::Running) continue;
    const Wait& w = e.handle.promise().wait;
    if (w.kind != WaitKind::EndOfFrame) continue;
    if (w.frame == clock_.frame && w.duringEndOfFrame) continue;  // asked again this pass: next frame
    Resume(i);
  }
  inEndPass_ = false;
}

// Moves running entries down in place, which keeps start order. With running, done, running, the
// third entry moves to slot 1 and two remain; index_ is rebuilt because positions shifted. Does
// nothing while a task is executing, as its own frame could be among those destroyed.
void TaskScheduler::Reap() {
  if (current_) return;
  bool removed = false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].state == State::Running) {
      if (out != i) entries_[out] = entries_[i];
      ++out;
    } else {
      entries_[i].handle.destroy();
      removed = true;
    }
  }
  if (!removed) return;
  entries_.resize(out);
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].id] = i;
}

TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t id) {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const TaskScheduler::Entry* TaskScheduler::Find(std::uint64_t id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

}  // namespace tomira::platform
