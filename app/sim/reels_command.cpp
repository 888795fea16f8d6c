/*
 * Plays a single spin on a reel stage without a display and checks that the five reels come to
 * rest on their targets. The options become a spin plan, the stage is advanced frame by frame
 * until the machine is idle or a time limit is reached, and then the state of each reel is read.
 * Sounds, lamp events and log lines are recorded along the way and reported with the result as
 * text or JSON. The exit status tells whether the spin finished and landed, so the command can
 * serve as an automatic check.
 */
#include "reels_command.hpp"

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "args.hpp"
#include "platform/log/log.hpp"
#include "reels/reel_stage.hpp"

namespace tomira::sim {
namespace {

constexpr std::string_view kUsage =
    "usage: tomira-sim reels --stops a,b,c,d,e [options]\n"
    "  --stops a,b,c,d,e      the pay lottery's stop cells, 0..21 (required)\n"
    "  --kari a,b,c,d,e       provisional stop cells (default: one past each stop)\n"
    "  --zenzenhan KIND       reel-start kind, e.g. HANABI_3 (default NONE)\n"
    "  --zenhankouhan KIND    combined kind, e.g. SHOTO (default NONE: the two halves)\n"
    "  --zenhan KIND          first-half kind, e.g. WAVE_START_3 (default NONE_ACT)\n"
    "  --kouhan KIND          second-half kind, e.g. HIGHSPEED_KOMA_10 (default NORMAL_STOP)\n"
    "  --fps F                display frames per second, 1..1000 (default 60)\n"
    "  --jitter               vary each frame's time by up to 60%\n"
    "  --scale 1|2|4          time scale (auto-play speed)\n"
    "  --skip-at SECONDS      press skip at this script time\n"
    "  --quick-spin           play the quick spin's direct stop\n"
    "  --free-spin            a free spin (bonus voices, free-spin stop sounds)\n"
    "  --seed S               fixes the jitter\n"
    "  --json                 print JSON\n";

// Compares the name with each enumerator's text, case included. This needs an enumeration numbered
// from 0 without gaps, with MAX just past the last real value.
template <typename E>
std::optional<E> KindByName(std::string_view name) {
  for (int k = 0; k < static_cast<int>(E::MAX); ++k) {
    if (name == ToString(static_cast<E>(k))) return static_cast<E>(k);
  }
  return std::nullopt;
}

// Writes out only on a match, so a default survives a bad value. The error lists each accepted
// name, taken from the same loop range as the lookup, so the two can't drift apart.
template <typename E>
bool ReadKind(std::string_view flag, std::string_view value, E& out, std::string& error) {
  const std::optional<E> kind = KindByName<E>(value);
  if (kind) {
    out = *kind;
    return true;
  }
  error = std::string(flag) + " needs one of";
  for (int k = 0; k < static_cast<int>(E::MAX); ++k) error += std::string(" ") + ToString(static_cast<E>(k));
  error += ", got '" + std::string(value) + "'";
  return false;
}

// The copy into the fixed array relies on the list holding exactly the five values asked for; out
// is left alone when parsing fails.
bool ReadCells(std::string_view flag, std::string_view value, std::array<int, 5>& out, std::string& error) {
  const auto list = ParseIntList(value, 5, 0, 21);
  if (!list) {
    error = std::string(flag) + " needs 5 comma-separated cells from 0 to 21, got '" + std::string(value) + "'";
    return false;
  }
  std::copy(list->begin(), list->end(), out.begin());
  return true;
}

// Keeps every lamp event fired and passes it on to the real lamps.
class RecordingLamps : public reels::ReelLampSink {
 public:
  // Holds a reference, so the stage must outlive this object.
  explicit RecordingLamps(reels::ReelStage& stage) : stage_(stage) {}
  void ExecLightingAnimation(int reel, reels::ANIMATION_EVENT_TYPE event) override {
    // The event is stamped with script time, not frame time, which keeps the times comparable
    // between different --scale settings.
    fired.push_back({stage_.machine.ScriptSeconds(), reel, ToString(event)});
    stage_.lamps.ExecLightingAnimation(reel, event);
  }
  // The remaining calls are forwarded without being recorded. They are needed because this object
  // takes the place of the stage's own lamps as the machine's sink.
  void AfterLampUpdate(int reel) override { stage_.lamps.AfterLampUpdate(reel); }
  void ForceChangeDefaultAnimation() override { stage_.lamps.ForceChangeDefaultAnimation(); }
  void ForceChangeHighlightLine() override { stage_.lamps.ForceChangeHighlightLine(); }
  void Skip() override { stage_.lamps.Skip(); }
  void ReelBlur(int reel, bool blurred) override { stage_.lamps.ReelBlur(reel, blurred); }
  struct Fired {
    double seconds;
    int reel;
    std::string event;
  };
  std::vector<Fired> fired;

 private:
  reels::ReelStage& stage_;
};

// landed starts true because the results of the five reels are combined into it with "and"; a
// single reel off its target turns it false for good.
struct Outcome {
  bool landed = true;
  bool finished = false;
};

std::string Fixed(double v, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << v;
  return s.str();
}

}  // namespace

// Flags without a value are handled first and skip the rest of the loop; whatever remains takes
// the next argument as its value. The first error ends parsing, and a repeated option overwrites
// the earlier one.
std::optional<ReelsOptions> ParseReelsOptions(const std::vector<std::string_view>& args, std::string& error) {
  ReelsOptions o;
  bool haveStops = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view flag = args[i];
    if (flag == "--jitter") {
      o.jitter = true;
      continue;
    }
    if (flag == "--json") {
      o.json = true;
      continue;
    }
    if (flag == "--quick-spin") {
      o.quickSpin = true;
      continue;
    }
    if (flag == "--free-spin") {
      o.freeSpin = true;
      continue;
    }
    // Tells a known or unknown option at the end of the line from a stray word, which gets its own
    // message.
    if (i + 1 >= args.size()) {
      error = flag.starts_with("--") ? std::string(flag) + " needs a value" : "unknown argument '" + std::string(flag) + "'";
      return std::nullopt;
    }
    const std::string_view value = args[++i];
    bool ok = true;
    if (flag == "--stops") {
      ok = ReadCells(flag, value, o.stops, error);
      haveStops = ok;
    } else if (flag == "--kari") {
      std::array<int, 5> kari{};
      ok = ReadCells(flag, value, kari, error);
      o.kari = kari;
    } else if (flag == "--zenzenhan") {
      ok = ReadKind(flag, value, o.zenzenhan, error);
    } else if (flag == "--zenhankouhan") {
      ok = ReadKind(flag, value, o.zenhankouhan, error);
    } else if (flag == "--zenhan") {
      ok = ReadKind(flag, value, o.zenhan, error);
    } else if (flag == "--kouhan") {
      ok = ReadKind(flag, value, o.kouhan, error);
    } else if (flag == "--fps") {
      ok = ReadNumberFlag(flag, value, 1.0, 1000.0, o.fps, error);
    } else if (flag == "--scale") {
      ok = ReadIntFlag(flag, value, 1, 4, o.scale, error);
      // The range check lets 1 to 4 through, so 3 has to be turned away separately.
      if (ok && o.scale == 3) {
        error = "--scale needs 1, 2 or 4, got '3'";
        ok = false;
      }
    } else if (flag == "--skip-at") {
      double at = 0.0;
      ok = ReadNumberFlag(flag, value, 0.0, 600.0, at, error);
      o.skipAt = at;
    } else if (flag == "--seed") {
      // The upper limit is the largest 32-bit unsigned value, matching the seed's type.
      ok = ReadIntFlag(flag, value, 0, 4294967295LL, o.seed, error);
    } else {
      error = "unknown option '" + std::string(flag) + "'";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  if (!haveStops) {
    error = "--stops is required";
    return std::nullopt;
  }
  return o;
}

// Both report forms are built from the same recorded state, and only the chosen one is written.
// The report comes out before the landing check, so a failed spin can still be examined.
int RunReels(Args args, std::ostream& out, std::ostream& err) {
  const std::vector<std::string_view> list(args.begin(), args.end());
  auto read = ReadCommandOptions<ReelsOptions>("reels", kUsage, list, ParseReelsOptions, out, err);
  // An int in the variant is an exit status, meaning there are no options to run with.
  if (std::holds_alternative<int>(read)) return std::get<int>(read);
  const ReelsOptions o = std::get<ReelsOptions>(read);

  std::vector<std::string> logLines;
  // The sink writes into a local vector by reference, so the previous sink must be put back before
  // this function returns.
  const platform::LogSink previous = platform::SetLogSink([&logLines](std::string_view line) { logLines.emplace_back(line); });

  reels::RecordingReelSound sound;
  // Headless: every picture folder counts as one frame.
  reels::ReelStage stage(sound, [](const std::string&, const std::string&) { return 1; });
  reels::ReelMachine& machine = stage.machine;
  RecordingLamps lamps(stage);
  // Set before Start, so that lamp events from the start onwards pass through the recorder.
  machine.SetLampSink(&lamps);
  machine.Start({0, 0, 0, 0, 0});

  reels::SpinPlan plan;
  plan.reelStopPos = o.stops;
  // Without --kari each provisional cell is one past the stop: stop 5 gives 6. Stop 21 gives 22,
  // which is beyond the last cell, hence the wrap.
  for (int r = 0; r < 5; ++r) {
    plan.kariStopIdx[static_cast<std::size_t>(r)] =
        o.kari ? (*o.kari)[static_cast<std::size_t>(r)] : reels::wrap22(o.stops[static_cast<std::size_t>(r)] + 1);
  }
  plan.zenzenhan = o.zenzenhan;
  plan.zenhankouhan = o.zenhankouhan;
  plan.zenhan = o.zenhan;
  plan.kouhan = o.kouhan;
  using ZH = ZENHAN_REEL_ACT_TABLE_KIND;
  const int zh = static_cast<int>(o.zenhan);
  // The notice repeats the first-half kind only when it lies between these two enumerators, so the
  // test depends on their order in the enumeration; other kinds give no notice.
  plan.zenhanNotice = zh >= static_cast<int>(ZH::SHISHIMAI_YOKOGIRI_1) && zh <= static_cast<int>(ZH::TOMIRA_5) ? o.zenhan
                                                                                                              : ZH::NONE_ACT;
  plan.quickSpin = o.quickSpin;
  plan.freeSpin = o.freeSpin;
  stage.StartRotate(plan);

  std::mt19937 rng(o.seed);
  // Factors from 0.4 to 1.6 are the 60 % either way: at 60 fps a frame lasts between about 0.0067
  // and 0.0267 seconds. The same seed repeats the same frame times.
  std::uniform_real_distribution<double> jitter(0.4, 1.6);
  bool skipped = false;
  double real = 0.0;
  // The limit counts unscaled frame time, up to 600 seconds. It ends a script that never becomes
  // idle, which is then reported as not finished.
  while (!machine.Idle() && real < 600.0) {
    double dt = 1.0 / o.fps;
    if (o.jitter) dt *= jitter(rng);
    stage.Update(static_cast<float>(dt), static_cast<float>(o.scale));
    real += dt;
    // Skip is pressed once, on the first frame whose script time has reached the mark. If all
    // reels have stopped by then it is not pressed, and the report does not say "skipped".
    if (o.skipAt && !skipped && machine.ScriptSeconds() >= *o.skipAt && !machine.StoppedAllReels()) {
      machine.ReelActSkip();
      skipped = true;
    }
  }
  platform::SetLogSink(previous);

  Outcome result;
  result.finished = machine.Idle();
  nlohmann::json doc;
  std::ostringstream text;
  for (int r = 0; r < 5; ++r) {
    const reels::ReelMotion& m = machine.Reel(r);
    const bool bounce = m.restBoundCount > 0 || !m.finishBounde;
    // Being on the target cell is not enough: the reel must also have no leftover rotation, bounce
    // or shake, and its move must be finished. The rotation is compared with exactly zero, so even
    // a tiny remainder counts as not landed.
    const bool landed = machine.CenterIdx(r) == m.targetIdx && m.temporaryRotate == 0.0f && !bounce && !m.shaking &&
                        m.finishMove;
    result.landed = result.landed && landed;
    // Reels count from 0 in the machine and from 1 in the reports.
    doc["reels"].push_back({{"reel", r + 1},
                            {"centre", machine.CenterIdx(r)},
                            {"target", m.targetIdx},
                            {"angle", m.temporaryRotate},
                            {"bounce", bounce},
                            {"shake", m.shaking},
                            {"finishMove", m.finishMove}});
    text << "reel " << r + 1 << ": centre " << machine.CenterIdx(r) << " target " << m.targetIdx << " angle "
         << m.temporaryRotate << " bounce " << (bounce ? "yes" : "no") << " shake " << (m.shaking ? "yes" : "no")
         << " finishMove " << (m.finishMove ? "yes" : "no") << "\n";
  }
  std::vector<std::string> blocks;
  for (reels::REEL_ACT_BLOCK b : machine.PlayedBlocks()) blocks.emplace_back(ToString(b));
  doc["seconds"] = machine.ScriptSeconds();
  doc["finished"] = result.finished;
  doc["landed"] = result.landed;
  doc["guardStops"] = machine.Landing().guardStops;
  doc["skipped"] = skipped;
  doc["blocks"] = blocks;
  doc["soundsStarted"] = sound.started;
  doc["soundsStopped"] = sound.stopped;
  doc["voices"] = sound.voices;
  doc["log"] = logLines;
  // Created as an array up front, so a spin without lamp events gives [] and not null.
  doc["lampEvents"] = nlohmann::json::array();
  for (const RecordingLamps::Fired& f : lamps.fired) {
    doc["lampEvents"].push_back({{"seconds", f.seconds}, {"reel", f.reel + 1}, {"event", f.event}});
  }

  if (o.json) {
    out << doc.dump(2) << "\n";
  } else {
    out << text.str();
    out << "script: " << Fixed(machine.ScriptSeconds(), 3) << " s" << (skipped ? " (skipped)" : "")
        << (result.finished ? "" : " (did not finish)") << ", landing guard stops " << machine.Landing().guardStops
        << "\n";
    out << "blocks:";
    for (const std::string& b : blocks) out << " " << b;
    out << "\nsounds started (" << sound.started.size() << "):";
    for (const std::string& s : sound.started) out << " " << s;
    out << "\nsounds stopped (" << sound.stopped.size() << "):";
    for (const std::string& s : sound.stopped) out << " " << s;
    if (!sound.voices.empty()) {
      out << "\nvoices:";
      for (const std::string& s : sound.voices) out << " " << s;
    }
    out << "\nlamp events (" << lamps.fired.size() << "):\n";
    for (const RecordingLamps::Fired& f : lamps.fired) {
      out << "  " << Fixed(f.seconds, 3) << " s reel " << f.reel + 1 << " " << f.event << "\n";
    }
    for (const std::string& line : logLines) out << "log: " << line << "\n";
  }
  // Either condition fails the command: a timeout, or a reel that is idle but away from its
  // target.
  if (!result.finished || !result.landed) {
    err << "tomira-sim reels: the reels did not all come to rest on their stops\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace tomira::sim
