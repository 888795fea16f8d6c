/*
 * Drives the engine by hand: Step takes the next frame time, adds it to the elapsed time, hands
 * over the queued input and runs one engine frame. The other stepping helpers, taps and drags here
 * are built from Step, so they use up frame times and advance the same counters. Input by path
 * first turns the object into a screen point, and the queries at the end read the engine's last
 * frame.
 */
#include "platform/headless/headless_runner.hpp"

#include "platform/engine/register.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/sound/sound_service.hpp"
#include "platform/view/view.hpp"

namespace tomira::platform {

FrameTimes FrameTimes::Fixed(double dt) {
  FrameTimes t;
  t.list_ = {dt};
  return t;
}

FrameTimes FrameTimes::List(std::vector<double> dts) {
  FrameTimes t;
  // An empty list leaves the default single entry of 1/60 in place, because Next indexes the list
  // and takes a remainder by its size.
  if (!dts.empty()) t.list_ = std::move(dts);
  return t;
}

FrameTimes FrameTimes::Jitter(std::uint32_t seed, double minDt, double maxDt) {
  FrameTimes t;
  t.jitter_ = true;
  // Sorted because uniform_real_distribution requires its lower bound not to exceed the upper one.
  t.min_ = std::min(minDt, maxDt);
  t.max_ = std::max(minDt, maxDt);
  t.rng_.seed(seed);
  return t;
}

double FrameTimes::Next() {
  // The distribution is made anew for each call, so the generator alone carries the state that the
  // seed reproduces.
  if (jitter_) return std::uniform_real_distribution<double>(min_, max_)(rng_);
  const double dt = list_[index_];
  index_ = (index_ + 1) % list_.size();
  return dt;
}

// The engine gets pointers to members and the hooks capture this, so the runner must stay at the
// address where it was built.
HeadlessRunner::HeadlessRunner(HeadlessConfig config)
    : config_(std::move(config)), renderer_(config_.designWidth, config_.designHeight) {
  settings_ = config_.settings;
  // The runner owns a store only when the caller gave none; a store passed in remains the caller's
  // and must outlive the runner.
  if (settings_ == nullptr) {
    ownSettings_ = std::make_unique<MemorySettingsStore>();
    settings_ = ownSettings_.get();
  }
  services_.dataFolder = config_.dataFolder;
  EngineConfig engineConfig{&renderer_, settings_, config_.resources};
  engineConfig.services = &services_;
  engineConfig.text = &text_;
  engine_ = std::make_unique<Engine>(engineConfig);
  // The frame a capture waits for was drawn by the time the next one starts.
  engine_->AddFrameHook([this](World&) { services_.CompletePendingCaptures(); });
  if (config_.registerEngineComponents) RegisterEngineComponents(GetWorld().Registry());
  if (config_.mixAudio) {
    mixer_ = std::make_unique<audio::Mixer>(config_.audioSampleRate);
    audioOut_ = std::make_unique<audio::HeadlessOutput>(*mixer_);
    SoundService::Install(GetWorld(), *mixer_, config_.resources);
    // The sound of a frame is rendered at the start of the next one, as a device would play it.
    engine_->AddFrameHook([this](World& world) { audioOut_->Advance(world.Clock().UnscaledDeltaTime()); });
  }
}

bool HeadlessRunner::LoadSceneText(std::string_view json, const std::string& name) {
  return platform::LoadSceneText(GetWorld(), json, name).loaded;
}

const gfx::DrawList& HeadlessRunner::Step() {
  FrameInput input;
  input.unscaledDeltaTime = config_.frameTimes.Next();
  realTime_ += input.unscaledDeltaTime;
  input.realTime = realTime_;
  input.events = std::move(pending_);
  // A moved-from vector is valid but its contents are unspecified; clearing it makes sure no event
  // is delivered twice.
  pending_.clear();
  const gfx::DrawList& frame = engine_->Step(input);
  ++frames_;
  // Copies the list, since the reference from the engine is to its current frame and not to a
  // record of past ones.
  if (config_.keepHistory) history_.push_back(frame);
  return frame;
}

void HeadlessRunner::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void HeadlessRunner::StepSeconds(double seconds) {
  // The small margin absorbs rounding: ten frames of 0.1 sum to slightly less than 1.0, and
  // without it StepSeconds(1.0) would run an eleventh. The loop ends only if the frame times add
  // up, so they must not all be zero.
  const double end = realTime_ + seconds - 1e-9;
  while (realTime_ < end) Step();
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame, and it can be called maxFrames + 1 times.
bool HeadlessRunner::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

void HeadlessRunner::TapAt(Vec2 point, std::int64_t pointerId) {
  Queue(input::PointerEvent{pointerId, input::PointerPhase::Began, point.x, point.y});
  Step();
  Queue(input::PointerEvent{pointerId, input::PointerPhase::Ended, point.x, point.y});
  Step();
}

namespace {

// Gives the centre of the object's screen rectangle in design pixels, or nothing when there is no
// point to touch. Callers return before queuing anything in that case, so a refused tap or drag
// runs no frame.
std::optional<Vec2> CentreOf(World& world, std::string_view path) {
  Node* node = world.Find(path);
  if (node == nullptr) return std::nullopt;
  if (!node->ActiveInHierarchy()) {
    Log("Not shown, cannot be touched: " + std::string(path));
    return std::nullopt;
  }
  const auto rect = ScreenRect(*node);
  if (!rect) {
    Log("Not on a screen canvas: " + std::string(path));
    return std::nullopt;
  }
  return Vec2{rect->x + rect->w / 2.0f, rect->y + rect->h / 2.0f};
}

}  // namespace

bool HeadlessRunner::Tap(std::string_view path) {
  const auto centre = CentreOf(GetWorld(), path);
  if (!centre) return false;
  TapAt(*centre);
  return true;
}

bool HeadlessRunner::Drag(std::string_view path, Vec2 delta, int frames) {
  const auto start = CentreOf(GetWorld(), path);
  if (!start) return false;
  // At least one move is needed, and zero would divide by zero below.
  frames = std::max(1, frames);
  Queue(input::PointerEvent{0, input::PointerPhase::Began, start->x, start->y});
  Step();
  for (int i = 1; i <= frames; ++i) {
    // Each point is computed from the start, so rounding does not build up: a delta of 100 over 5
    // frames gives 20, 40, 60, 80 and 100. With press and release the drag takes frames + 2 steps.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    Queue(input::PointerEvent{0, input::PointerPhase::Moved, start->x + delta.x * t, start->y + delta.y * t});
    Step();
  }
  Queue(input::PointerEvent{0, input::PointerPhase::Ended, start->x + delta.x, start->y + delta.y});
  Step();
  return true;
}

// The fragment must lie within a single text command; text split over two commands is not joined.
// An empty fragment matches any text command.
bool HeadlessRunner::DrewText(std::string_view fragment) const {
  for (const gfx::DrawItem& item : LastFrame().items) {
    if (const auto* t = std::get_if<gfx::TextCommand>(&item.command); t != nullptr && t->text.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

std::vector<const gfx::DrawItem*> HeadlessRunner::DrawnBy(std::string_view path) const {
  std::vector<const gfx::DrawItem*> out;
  for (const gfx::DrawItem& item : LastFrame().items) {
    const std::string source = SourcePath(engine_->GetWorld(), item);
    // The character after the prefix must be a slash, so "Canvas/Box" matches "Canvas/Box/Icon"
    // but not "Canvas/Box2". The size check comes first to keep that index in range. The pointers
    // returned refer to the last frame's items, so use them before stepping again.
    if (source == path || (source.size() > path.size() && source.compare(0, path.size(), path) == 0 && source[path.size()] == '/'))
      out.push_back(&item);
  }
  return out;
}

}  // namespace tomira::platform
