/*
 * Checks the order and timing of frame tasks by stepping a headless runner and comparing a journal
 * of strings, frame numbers or flags set by the coroutines. Tasks are started on a Host component,
 * which acts as their owner and can run a hook from its Update. The coroutines under test stand as
 * free functions before the tests that start them. Expected frame counts rest on the runner's
 * fixed step of 1/60 s, except in the test with jittered frame times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"

namespace tomira::platform {
namespace {

using Journal = std::vector<std::string>;

// Gives a test a hook inside the frame's Update, which runs before the task pass.
struct Host : Component {
  std::function<void(Host&)> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGuard {
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

class TaskTest : public ::testing::Test {
 protected:
  Host& MakeHost(const std::string& name = "Host") { return run.GetWorld().CreateNode(name).AddComponent<Host>(); }
  std::uint64_t Frame() const { return run.Frames(); }
  // Declared before run and so destroyed after it: tasks left in the runner may still refer to the
  // journal.
  Journal j;
  HeadlessRunner run;
};

// With two frames it writes tag0 at the start, tag1 one frame later and the done entry after the
// second; with zero frames it would finish in its first step.
Task CountFrames(Journal& j, std::string tag, int frames) {
  for (int i = 0; i < frames; ++i) {
    j.push_back(tag + std::to_string(i));
    co_await NextFrame();
  }
  j.push_back(tag + "done");
}

TEST_F(TaskTest, FirstStepRunsAtOnceAndLaterStepsOncePerFrame) {
  Host& host = MakeHost();
  host.StartTask(CountFrames(j, "a", 2));
  EXPECT_EQ(j, (Journal{"a0"}));
  run.Step();
  EXPECT_EQ(j, (Journal{"a0", "a1"}));
  run.Step();
  EXPECT_EQ(j, (Journal{"a0", "a1", "adone"}));
  run.GetWorld().Tasks().Reap();
  EXPECT_EQ(run.GetWorld().Tasks().RunningCount(), 0u);
}

Task Outer(Host& host, Journal& j) {
  j.push_back("outer begins");
  host.StartTask(CountFrames(j, "inner", 1));  // runs its first step here
  j.push_back("outer goes on");
  co_await NextFrame();
  j.push_back("outer resumed");
}

// Outer is registered before its first step starts the inner task, so it comes first in the
// scheduler's entries and resumes first in the next frame.
TEST_F(TaskTest, TaskStartedInsideAnotherRunsInTheSameFrameAndResumesInStartOrder) {
  Host& host = MakeHost();
  host.StartTask(Outer(host, j));
  EXPECT_EQ(j, (Journal{"outer begins", "inner0", "outer goes on"}));
  run.Step();
  EXPECT_EQ(j, (Journal{"outer begins", "inner0", "outer goes on", "outer resumed", "innerdone"}));
}

Task WaitGame(double seconds, std::uint64_t* doneFrame, const HeadlessRunner* run) {
  co_await Seconds(seconds);
  *doneFrame = run->Frames() + 1;  // resumed inside the frame being stepped
}

Task WaitReal(double seconds, std::uint64_t* doneFrame, const HeadlessRunner* run) {
  co_await RealSeconds(seconds);
  *doneFrame = run->Frames() + 1;
}

// At scale 4 each 1/60 s frame adds 4/60 s of game time, so 1 s takes 15 frames, while the real
// wait needs 60 at any scale. Stepping 70 frames leaves room for both, and a result still at 0
// means the task never resumed.
TEST_F(TaskTest, GameWaitsFollowTheTimeScaleRealWaitsDoNot) {
  struct Case {
    float scale;
    std::uint64_t gameFrames;
  };
  for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{4.0f, 15}}) {
    HeadlessRunner local;
    Host& host = local.GetWorld().CreateNode("H").AddComponent<Host>();
    local.GetWorld().Clock().SetTimeScale(c.scale);
    std::uint64_t game = 0, real = 0;
    host.StartTask(WaitGame(1.0, &game, &local));
    host.StartTask(WaitReal(1.0, &real, &local));
    local.StepFrames(70);
    EXPECT_EQ(game, c.gameFrames) << "scale " << c.scale;
    EXPECT_EQ(real, 60u) << "scale " << c.scale;
  }
}

TEST_F(TaskTest, WaitsHoldUnderJitteredFrameTimes) {
  HeadlessConfig config;
  config.frameTimes = FrameTimes::Jitter(7, 0.005, 0.05);
  HeadlessRunner local(config);
  Host& host = local.GetWorld().CreateNode("H").AddComponent<Host>();
  local.GetWorld().Clock().SetTimeScale(2.0f);
  std::uint64_t game = 0;
  host.StartTask(WaitGame(1.5, &game, &local));
  while (game == 0) local.Step();
  // Resumed in the first frame whose game time reached 1.5 s.
  const double t = local.GetWorld().Clock().Time();
  // The margin equals the scheduler's own tolerance, which may release a wait that much early.
  EXPECT_GE(t, 1.5 - 1e-6);
  // Time less the last delta is the previous frame's time, which must still have been short of the
  // deadline.
  EXPECT_LT(t - local.GetWorld().Clock().DeltaTime(), 1.5);
}

// The guard lives in the coroutine frame, so destroyed reports the freeing of the frame and
// resumed reports that the wait ran out. Both flags must outlive the frame, which writes to them
// through pointers.
Task Guarded(bool* destroyed, bool* resumed) {
  FrameGuard guard{destroyed};
  co_await Seconds(1.0);
  *resumed = true;
}

TEST_F(TaskTest, OwnerDestroyedMidWaitEndsTheTaskWithoutResuming) {
  bool destroyed = false, resumed = false;
  Host& host = MakeHost();
  host.StartTask(Guarded(&destroyed, &resumed));
  // 30 frames are 0.5 s, halfway through the 1 s wait.
  run.StepFrames(30);
  host.onUpdate = [](Host& self) { self.GetWorld().Destroy(self.GetNode()); };
  run.Step();
  EXPECT_TRUE(destroyed) << "the frame is freed at the end of the frame";
  // Takes the clock past the original deadline, where a task that had survived would have resumed.
  run.StepFrames(60);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(run.GetWorld().Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, DeactivatingTheOwnerStopsItsTasksDisablingDoesNot) {
  bool destroyedA = false, resumedA = false, destroyedB = false, resumedB = false;
  Host& a = MakeHost("A");
  Host& b = MakeHost("B");
  a.StartTask(Guarded(&destroyedA, &resumedA));
  b.StartTask(Guarded(&destroyedB, &resumedB));
  a.GetNode().SetActive(false);
  b.SetEnabled(false);
  // 70 frames go beyond the 60 that the 1 s wait needs, so b's task has time to finish although
  // its component is disabled.
  run.StepFrames(70);
  EXPECT_TRUE(destroyedA);
  EXPECT_FALSE(resumedA);
  a.GetNode().SetActive(true);
  run.StepFrames(70);
  EXPECT_FALSE(resumedA) << "a stopped task stays stopped";
  EXPECT_TRUE(resumedB);
}

// Reads *self only after the first wait. The first step runs inside StartTask, before the caller
// has stored the returned handle.
Task SelfStopper(Host& host, TaskHandle* self, Journal& j) {
  j.push_back("before");
  co_await NextFrame();
  host.StopTask(*self);  // stopping the running task: it ends at its next wait
  j.push_back("after stop");
  co_await NextFrame();
  j.push_back("never");
}

// Stopping changes only the entry's state, so the current step runs on to its next co_await; the
// passes then skip the entry and "never" is not written.
TEST_F(TaskTest, StopByHandleIsSafeFromInsideTheTask) {
  Host& host = MakeHost();
  TaskHandle h;
  h = host.StartTask(SelfStopper(host, &h, j));
  run.StepFrames(3);
  EXPECT_EQ(j, (Journal{"before", "after stop"}));
  EXPECT_FALSE(host.IsTaskRunning(h));
}

Task Child(Journal& j) {
  j.push_back("child 1");
  co_await Seconds(0.1);
  j.push_back("child 2");
}

Task Parent(Journal& j) {
  j.push_back("parent 1");
  co_await Child(j);
  j.push_back("parent 2");
}

// The co_return makes this a coroutine although it never suspends; it is already done when
// StartChild returns.
Task Quick(Journal& j) {
  j.push_back("quick");
  co_return;
}

Task ParentOfQuick(Journal& j) {
  co_await Quick(j);
  j.push_back("no wait after a sub-task that ended at once");
}

// Coroutines are free functions with value parameters: a capturing lambda
// coroutine would lose its captures at the first suspension.
Task Waiter(TaskHandle other, Journal* j) {
  // Takes the HandleWait path, which waits on a task started elsewhere instead of starting a
  // sub-task.
  co_await other;
  j->push_back("waiter");
}

Task AtOnce(const bool* flag, Journal* j) {
  const auto isSet = [flag] { return *flag; };
  // With the flag already set, await_ready returns true and the task does not suspend at all.
  co_await Until(isSet);
  j->push_back("at once");
}

Task EndOfFrames(Journal* j) {
  j->push_back("update");
  co_await EndOfFrame();
  j->push_back("end of frame");
  // Asked for during the end-of-frame pass, so it is held over to the next frame's pass.
  co_await EndOfFrame();
  j->push_back("next end of frame");
}

TEST_F(TaskTest, AwaitingSubTasksAndHandles) {
  Host& host = MakeHost();
  host.StartTask(Parent(j));
  EXPECT_EQ(j, (Journal{"parent 1", "child 1"}));
  // Five frames are about 0.083 s, still short of the child's 0.1 s.
  run.StepFrames(5);
  EXPECT_EQ(j, (Journal{"parent 1", "child 1"}));
  run.StepFrames(2);  // 0.1 s at 1/60 s: the 6th frame
  EXPECT_EQ(j, (Journal{"parent 1", "child 1", "child 2", "parent 2"})) << "the parent resumes at once";

  j.clear();
  host.StartTask(ParentOfQuick(j));
  EXPECT_EQ(j, (Journal{"quick", "no wait after a sub-task that ended at once"}));

  j.clear();
  // Long enough to be still counting when it is stopped two lines of stepping later.
  const TaskHandle counting = host.StartTask(CountFrames(j, "c", 100));
  host.StartTask(Waiter(counting, &j));
  run.Step();
  host.StopTask(counting);
  // The stop itself resumes nobody; this frame's pass finds that the awaited task no longer runs.
  run.Step();
  EXPECT_EQ(j.back(), "waiter") << "a stopped task releases its waiters";
}

Task Conditions(bool* flag, Journal& j) {
  const auto isSet = [flag] { return *flag; };
  co_await Until(isSet);
  j.push_back("until");
  const auto stillSet = [flag] { return *flag; };
  // The flag is still true when this is reached, so the task suspends here in the same frame in
  // which Until let it through.
  co_await While(stillSet);
  j.push_back("while");
}

TEST_F(TaskTest, UntilAndWhileCheckOncePerFrameAndPassAtOnceWhenAlreadyTrue) {
  bool flag = false;
  Host& host = MakeHost();
  host.StartTask(Conditions(&flag, j));
  run.StepFrames(3);
  EXPECT_TRUE(j.empty());
  flag = true;
  run.Step();
  EXPECT_EQ(j, (Journal{"until"}));
  flag = false;
  run.Step();
  EXPECT_EQ(j, (Journal{"until", "while"}));

  j.clear();
  flag = true;
  host.StartTask(AtOnce(&flag, &j));
  EXPECT_EQ(j, (Journal{"at once"}));
}

// The task starts inside Update, so its first entry precedes LateUpdate. The first wait ends in
// the same frame, after "late"; the second ends only after the next frame's "late".
TEST_F(TaskTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
  struct Late : Component {
    Journal* j;
    void LateUpdate() override { j->push_back("late"); }
  };
  auto& late = run.GetWorld().CreateNode("L").AddComponent<Late>();
  late.j = &j;
  Host& host = MakeHost();
  host.onUpdate = [this](Host& self) {
    self.onUpdate = nullptr;
    self.StartTask(EndOfFrames(&j));
  };
  run.Step();
  run.Step();
  EXPECT_EQ(j, (Journal{"update", "late", "end of frame", "late", "next end of frame"}));
}

// Throws after a suspension, so the exception arises in the scheduler's frame pass and not inside
// the StartTask call.
Task Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTaskWithALogLine) {
  Host& host = MakeHost();
  ScopedLogCapture log;
  const TaskHandle h = host.StartTask(Throws());
  // The first frame throws; the second shows that stepping goes on afterwards.
  run.StepFrames(2);
  EXPECT_FALSE(host.IsTaskRunning(h));
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace tomira::platform
