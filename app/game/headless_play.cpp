/*
 * Plays the slot game without a window by driving the scene's own auto-spin controls, and reports
 * the result as text or JSON. RunHeadless parses the options, Open brings up store, bundle and
 * scene in that order, and Run steps frames until the wanted number of games is in the history or
 * the medals run out. The run's starting point is kept in the settings store beside the game
 * history, so a stopped run resumes where it was, and the figures in the summary are differences
 * between the totals now and the totals at the start.
 */
#include "headless_play.hpp"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game_setup.hpp"
#include "history/game_history.hpp"
#include "outcome/lottery_manager.hpp"
#include "platform/bundle/asset_bundle_manager.hpp"
#include "platform/bundle/bundle_service.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/net/http_client.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/settings/sqlite_settings_store.hpp"
#include "platform/ui/controls.hpp"
#include "reels/reel_components.hpp"
#include "screen/controls/auto_button.hpp"
#include "screen/freespin/series_player.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/reel_roll.hpp"
#include "shell/scene_loader.hpp"

namespace tomira::game {
namespace {

using json = nlohmann::ordered_json;

// The two keys belong together: ReadRun treats the run as absent when either is missing.
constexpr const char* kRunKey = "headless_run";
constexpr const char* kRunStartKey = "headless_run_start";
constexpr std::size_t kMaxRunText = 1024;
constexpr double kFrame = 1.0 / 60.0;
// Real seconds with no spin starting before a run is called stuck (a
// series' longest pause is a few seconds).
constexpr double kStuckSeconds = 120.0;
// Frames the bundle may take to verify and mount.
constexpr int kBundleFrames = 6000;

// The whole text must be the number: "12x", an empty text and a value too large for T all fail. A
// minus sign is refused for unsigned types, and blanks or a leading plus for all.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && ptr == text.data() + text.size() && !text.empty();
}

const char* SpeedName(AutoSpeed s) { return s == AutoSpeed::X1 ? "x1" : s == AutoSpeed::X2 ? "x2" : "quick"; }

// What the store remembers of a run.
struct RunRecord {
  // Games wanted, counted from the run's start and not from the latest restart.
  std::int64_t target = 0;
  std::int64_t startBalanceCents = 0;
  int restarts = 0;
  bool finished = false;
  history::Totals start;
};

// Nothing stored gives nullopt silently; a record that is there but does not read is logged first.
// In both cases BeginOrResumeRun starts a new run.
std::optional<RunRecord> ReadRun(const platform::SettingsStore& store) {
  const std::optional<std::string> text = store.GetString(kRunKey);
  const std::optional<std::string> startText = store.GetString(kRunStartKey);
  if (!text || !startText) return std::nullopt;
  const auto complain = [](const char* why) {
    platform::Log(std::string("headless: the saved run does not read (") + why + "); a new run begins");
    return std::nullopt;
  };
  if (text->size() > kMaxRunText) return complain("too long");
  // With exceptions switched off, a parse error comes back as a discarded value.
  const json j = json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return complain("not a run");
  RunRecord r;
  // Accepts an integer from 0 to hi; 1.5, "5" and true are refused. Large unsigned values are
  // turned away before the read as a signed number, where they could wrap.
  const auto whole = [&j](const char* key, std::int64_t hi) -> std::optional<std::int64_t> {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer() || (it->is_number_unsigned() && it->get<std::uint64_t>() > 1000000000000000u)) {
      return std::nullopt;
    }
    const std::int64_t v = it->get<std::int64_t>();
    return v >= 0 && v <= hi ? std::optional(v) : std::nullopt;
  };
  const auto target = whole("target", 1000000000), balance = whole("start_balance", history::kMaxCents),
             restarts = whole("restarts", 1000000000);
  const auto finished = j.find("finished");
  if (!target || !balance || !restarts || finished == j.end() || !finished->is_boolean()) return complain("bad member");
  r.target = *target;
  r.startBalanceCents = *balance;
  // The upper limit of 1000000000 given to whole() makes this cast fit an int.
  r.restarts = static_cast<int>(*restarts);
  r.finished = finished->get<bool>();
  std::string why;
  const std::optional<history::Totals> start = history::DecodeTotals(*startText, why);
  if (!start) return complain("bad start totals");
  r.start = *start;
  return r;
}

// Writes both keys but does not commit; Run commits itself after its last write.
void WriteRun(platform::SettingsStore& store, const RunRecord& r) {
  store.SetString(kRunKey, json{{"target", r.target},
                                {"start_balance", r.startBalanceCents},
                                {"restarts", r.restarts},
                                {"finished", r.finished}}
                               .dump());
  store.SetString(kRunStartKey, history::EncodeTotals(r.start));
}

json Amount(std::int64_t cents) { return json(history::FromCents(cents)); }

json RecordJson(const history::GameRecord& g) {
  json lines = json::array();
  // Lines are numbered from 0 in the record and from 1 in the report.
  for (const history::LineWin& l : g.lines) {
    lines.push_back({{"line", l.line + 1}, {"symbol", l.symbol}, {"count", l.count}, {"pay", l.pay}});
  }
  json freeSpins = json::array();
  for (const history::FreeSpin& f : g.freeSpins) freeSpins.push_back({{"stops", f.stops}, {"pay", f.pay}});
  // Indexed by jackpotType, which must be 0 to 3; Summary uses the same numbering for its jackpot
  // totals.
  static constexpr const char* kJackpots[] = {"none", "mini", "big", "giga"};
  return {{"game", g.id},
          {"time", g.time},
          {"bet_index", g.betIndex},
          {"line_bet", Amount(g.lineBetCents)},
          {"bet", Amount(g.betCents)},
          {"stops", g.stops},
          {"pay", g.pay},
          {"win", Amount(g.winCents)},
          {"lines", lines},
          {"free_spins", g.freeSpinCount},
          {"free_spin_stops", freeSpins},
          {"shots", g.shotPrizes},
          {"series_win", Amount(g.seriesCents)},
          {"jackpot", kJackpots[g.jackpotType]},
          {"jackpot_win", Amount(g.jackpotCents)},
          {"won", Amount(g.WonCents())},
          {"balance_before", Amount(g.balanceBeforeCents)},
          {"balance_after", Amount(g.balanceAfterCents)},
          {"open", g.open}};
}

}  // namespace

// On failure returns nullopt with the reason in error. When an option is repeated the last value
// wins, and the required ones are checked after the loop, so the order of arguments does not
// matter.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string_view>& args, std::string& error) {
  HeadlessOptions o;
  bool spinsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--json") {
      o.json = true;
      continue;
    }
    if (arg == "--log") {
      o.log = true;
      continue;
    }
    // Unknown names are refused before a value is looked for, so a mistyped last option is called
    // unknown and not short of a value. It also means the final else below can only be --seed.
    if (arg != "--data-dir" && arg != "--spins" && arg != "--speed" && arg != "--bet-index" && arg != "--seed") {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like: "--spins --json" reads "--json" as the
    // number and fails.
    const std::string_view value = args[++i];
    if (arg == "--data-dir") {
      if (value.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      o.dataDir = std::filesystem::path(value);
    } else if (arg == "--spins") {
      if (!ParseNumber(value, o.spins) || o.spins < 1 || o.spins > 100000000) {
        error = "--spins takes a whole number from 1 to 100000000, not " + std::string(value);
        return std::nullopt;
      }
      spinsGiven = true;
    } else if (arg == "--speed") {
      if (value == "x1") {
        o.speed = AutoSpeed::X1;
      } else if (value == "x2") {
        o.speed = AutoSpeed::X2;
      } else if (value == "quick") {
        o.speed = AutoSpeed::Quick;
      } else {
        error = "--speed takes x1, x2 or quick, not " + std::string(value);
        return std::nullopt;
      }
    } else if (arg == "--bet-index") {
      int index = -1;
      if (!ParseNumber(value, index) || index < 0 || index > 14) {
        error = "--bet-index takes a bet step from 0 to 14, not " + std::string(value);
        return std::nullopt;
      }
      o.betIndex = index;
    } else {
      std::uint64_t seed = 0;
      // Parsed as unsigned, so -1 is refused and does not wrap to the largest seed.
      if (!ParseNumber(value, seed)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not " + std::string(value);
        return std::nullopt;
      }
      o.seed = seed;
    }
  }
  if (o.dataDir.empty()) {
    error = "--data-dir is needed";
    return std::nullopt;
  }
  // Needs its own flag, because the value of o.spins does not tell whether it was given.
  if (!spinsGiven) {
    error = "--spins is needed";
    return std::nullopt;
  }
  return o;
}

// Members are destroyed from the last to the first, so the history goes before the store it is
// built on, and the bundle manager before the HTTP client and bundle files it was given.
struct HeadlessPlay::Parts {
  platform::bundle::BundleFiles bundleFiles;
  std::unique_ptr<platform::DirectoryResources> appResources;
  platform::LayeredResources resources;
  std::unique_ptr<platform::SqliteSettingsStore> store;
  platform::net::HttpClient http;
  std::unique_ptr<platform::bundle::AssetBundleManager> bundles;
  std::unique_ptr<history::GameHistory> history;
  RunRecord run;
};

HeadlessPlay::HeadlessPlay(HeadlessOptions options, std::filesystem::path programFolder)
    : options_(std::move(options)), programFolder_(std::move(programFolder)), parts_(std::make_unique<Parts>()) {}

// The runner goes first: the scene's components write to the store and
// read the mounted bundle as they end.
HeadlessPlay::~HeadlessPlay() { runner_.reset(); }

// Each stage needs the one before: the store holds the bundle address, the bundle holds the scene,
// and the scene's components must be registered before it loads. Returns false with the reason in
// error at the first stage that fails.
bool HeadlessPlay::Open(std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  // The folder itself is tested and not the error code, so one that already exists is as good as a
  // new one.
  if (!std::filesystem::is_directory(options_.dataDir)) {
    error = "cannot make the data folder " + options_.dataDir.string();
    return false;
  }
  const std::filesystem::path data = std::filesystem::absolute(options_.dataDir, ec);
  parts_->store = std::make_unique<platform::SqliteSettingsStore>(data / "settings.db");
  // A store kept in memory would lose the history and the run record at exit, so play is refused.
  if (parts_->store->IsInMemory()) {
    error = "cannot use " + (data / "settings.db").string() + " (is another copy running on it?)";
    return false;
  }
  parts_->history = std::make_unique<history::GameHistory>(*parts_->store);
  parts_->appResources = std::make_unique<platform::DirectoryResources>(programFolder_ / "assets");
  parts_->resources.Add(&parts_->bundleFiles);
  parts_->resources.Add(parts_->appResources.get());
  // Each step advances the game by the same 1/60 s however long it takes to compute. Run adds up
  // the same kFrame when it looks for a stuck game.
  runner_ = std::make_unique<platform::HeadlessRunner>(platform::HeadlessConfig{
      .designWidth = 1136,
      .designHeight = 640,
      .frameTimes = platform::FrameTimes::Fixed(kFrame),
      .resources = &parts_->resources,
      .settings = parts_->store.get(),
      .dataFolder = data.string()});
  RegisterGameComponents(runner_->GetWorld().Registry());
  parts_->bundles =
      std::make_unique<platform::bundle::AssetBundleManager>(parts_->http, parts_->bundleFiles, data / "AssetBundles");
  return OpenBundle(error) && OpenScene(error);
}

// Initialises the manifest, downloads the game scene's bundle and mounts it, in that order. The
// operations are awaited by stepping the engine, so the service is installed first.
bool HeadlessPlay::OpenBundle(std::string& error) {
  const std::string base = BundleBaseAddress(*parts_->store, LocalBundleAddress(programFolder_));
  platform::bundle::BundleService::Install(runner_->GetEngine(), parts_->http, *parts_->bundles, base);
  // Steps until the operation is done or 6000 frames have gone, 100 s of game time, and returns
  // false in the second case.
  const auto wait = [this](const auto& op) {
    runner_->StepUntil([&op] { return op->isDone; }, kBundleFrames);
    return op->isDone;
  };
  const auto manifest = parts_->bundles->Initialize();
  // Whether there is a manifest decides, not the operation's error, which serves only to fill out
  // the message.
  if (!wait(manifest) || !parts_->bundles->HasManifest()) {
    error = "no bundle manifest at " + base + (manifest->error.empty() ? "" : ": " + manifest->error);
    return false;
  }
  const std::string name = shell::kGameScene.bundle;
  const auto download = parts_->bundles->DownloadAssetBundle(name);
  if (!wait(download) || !download->error.empty()) {
    error = "the bundle " + name + " cannot be had from " + base + ": " + download->error;
    return false;
  }
  if (!parts_->bundles->LoadBundle(name, error)) return false;
  return true;
}

bool HeadlessPlay::OpenScene(std::string& error) {
  platform::World& world = runner_->GetWorld();
  world.LoadScene(shell::kGameScene.scene);
  // LoadScene's success is read from the world: its scene name must now be the one asked for.
  if (world.SceneName() != shell::kGameScene.scene) {
    error = std::string("the scene ") + shell::kGameScene.scene + " does not load from its bundle";
    return false;
  }
  platform::Node* system = world.Find("System");
  platform::Node* lotteryNode = world.Find("System/LotteryManager");
  // A missing node or component leaves a null pointer here, and the single test below covers all
  // three.
  roll_ = system != nullptr ? system->GetComponent<ReelRoll>() : nullptr;
  lottery_ = lotteryNode != nullptr ? lotteryNode->GetComponent<LotteryManagerComponent>() : nullptr;
  auto_ = world.FindObjectOfType<AutoButton>(true);
  if (roll_ == nullptr || lottery_ == nullptr || auto_ == nullptr) {
    error = "the slot scene has no spin driver, lottery manager or auto button";
    return false;
  }
  // Comes before the first Step, so that the bet, the run record and the random draws are in place
  // when the scene's components start.
  BeginOrResumeRun();
  runner_->Step();  // every Start, then the scene's own restore
  return true;
}

// An unfinished run keeps its starting totals and balance and takes the new target. With 200 games
// played, resuming with --spins 500 plays 300 more, and with --spins 100 ends at once. The bet
// option is applied only when a new run begins.
void HeadlessPlay::BeginOrResumeRun() {
  platform::SettingsStore& store = *parts_->store;
  const history::Totals now = parts_->history->ReadTotals();
  std::optional<RunRecord> run = ReadRun(store);
  if (run && !run->finished) {
    ++run->restarts;
    run->target = options_.spins;
    if (options_.log) platform::Log("headless: resuming a run, restart " + std::to_string(run->restarts));
  } else {
    run.emplace();
    run->target = options_.spins;
    run->start = now;
    SaveManager& save = lottery_->Save();
    run->startBalanceCents = history::ToCents(save.LoadHaveMedalNum());
    // A bet changed inside a series would change what its medals are worth.
    const bool seriesOwed = save.LoadFreeSpinGameNum() > 0 || save.LoadSpinType() != 0;
    if (options_.betIndex && !seriesOwed) save.SavePlayBetNum(*options_.betIndex);
  }
  parts_->run = *run;
  WriteRun(store, *run);
  if (options_.seed) {
    // Each restart draws on from a new point, not the same spins again.
    const std::uint64_t s = *options_.seed * 1000003u + static_cast<std::uint64_t>(now.games) * 2u;
    lottery_->SetLots(LotteryManager::Lot(s), LotteryManager::Lot(s + 1));
  }
}

// Read from the stored history, so games played before a restart count too.
std::int64_t HeadlessPlay::Played() const { return parts_->history->ReadTotals().games - parts_->run.start.games; }

// True when no spin, sequence, reel movement or auto count is left over, the one state in which
// Run arms more spins. A missing reel component or stage counts as idle.
bool HeadlessPlay::Resting() const {
  reels::ReelRollComponent* machine = runner_->GetWorld().Find("System")->GetComponent<reels::ReelRollComponent>();
  const bool reelsIdle = machine == nullptr || machine->Stage() == nullptr || machine->Stage()->machine.Idle();
  return !roll_->Busy() && roll_->Sequence() == ReelRoll::SEQUENCE_TYPE::DEFAULT && reelsIdle &&
         auto_->GetAutoSpinRestNum() == 0;
}

void HeadlessPlay::ArmAuto(int count) {
  // As a player sets the speed toggles: the chosen one on, the others off.
  const std::pair<platform::Toggle*, AutoSpeed> toggles[] = {
      {auto_->spinSpeed_X1, AutoSpeed::X1}, {auto_->spinSpeed_X2, AutoSpeed::X2}, {auto_->spinSpeed_QS, AutoSpeed::Quick}};
  for (const auto& [toggle, speed] : toggles) {
    if (toggle != nullptr && speed == options_.speed) toggle->SetIsOn(true);
  }
  // The others go off after the chosen one is on, so at no point between are all three off.
  for (const auto& [toggle, speed] : toggles) {
    if (toggle != nullptr && speed != options_.speed) toggle->SetIsOn(false);
  }
  // The two calls an auto-menu entry makes.
  auto_->AutoMenuSelectPush(count);
  roll_->PushAutoMenu(count);
}

// Each round either arms the auto spin, when the game rests, or lets the running one go on, then
// steps one frame. Reaching the target or running out of medals ends the loop and prints the
// summary; a stuck game returns from inside it.
int HeadlessPlay::Run(std::FILE* out) {
  int started = roll_->SpinsStarted();
  double quiet = 0.0;
  const char* ended = nullptr;
  int status = 0;
  while (ended == nullptr) {
    if (Resting()) {
      const std::int64_t played = Played();
      if (played >= parts_->run.target) {
        ended = "done";
        break;
      }
      // While saving fails no new spins are armed, but frames go on, so play continues if saving
      // recovers; if it does not, the stuck limit ends the run.
      if (!lottery_->Manager().SavingFails()) {
        const int before = roll_->SpinsStarted();
        // The cap keeps the count within an int; a larger rest would be armed at the next pause.
        ArmAuto(static_cast<int>(std::min<std::int64_t>(parts_->run.target - played, 1000000000)));
        // Arming is expected to start a spin before it returns. If the count has not moved and
        // saving works, the medals do not cover the bet.
        if (roll_->SpinsStarted() == before && !lottery_->Manager().SavingFails()) {
          ended = "not enough medals";
          status = kHeadlessOutOfMedals;
          break;
        }
      }
    }
    // A series' roulette and end panel wait for the player's press.
    freespin::PressShownSeriesControl(runner_->GetWorld());
    runner_->Step();
    if (afterFrame) afterFrame(*this);
    // Any newly started spin resets the clock. Without one, quiet grows by 1/60 per step and
    // passes 120 after about 7200 steps, counted in game time.
    if (roll_->SpinsStarted() != started) {
      started = roll_->SpinsStarted();
      quiet = 0.0;
    } else if ((quiet += kFrame) > kStuckSeconds) {
      std::fprintf(stderr, "tomira: play is stuck%s; stopping\n",
                   lottery_->Manager().SavingFails() ? " (saving fails)" : "");
      // Leaves before the run is marked finished, so the next start with the same data folder
      // resumes it.
      return kHeadlessFailed;
    }
  }
  // Set for both regular endings, out of medals included, so the next start begins a new run.
  parts_->run.finished = true;
  WriteRun(*parts_->store, parts_->run);
  // A failed commit is reported on standard error, but the summary is still written and the status
  // stays as it was.
  if (!parts_->store->Commit()) std::fprintf(stderr, "tomira: the end of the run could not be saved\n");
  const std::string text = Summary(ended);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
  return status;
}

// The stored totals cover the whole life of the data folder, so the start totals are subtracted to
// leave this run's share, restarts included.
std::string HeadlessPlay::Summary(const char* ended) const {
  const history::Totals now = parts_->history->ReadTotals();
  const history::Totals& start = parts_->run.start;
  const std::int64_t spins = now.games - start.games;
  // Asks for at most 100 games. Ids up to the starting count belong to earlier play and are
  // dropped: with 40 games before the run, 41 is the first kept. The order Recent gave is then
  // turned round.
  std::vector<history::GameRecord> games = parts_->history->Recent(static_cast<int>(std::min<std::int64_t>(spins, 100)));
  std::erase_if(games, [&start](const history::GameRecord& g) { return g.id <= start.games; });
  std::reverse(games.begin(), games.end());
  const std::int64_t balanceEnd = history::ToCents(lottery_->Save().LoadHaveMedalNum());
  const std::int64_t bet = now.betCents - start.betCents, won = now.wonCents - start.wonCents;
  const auto jackpots = [&](std::size_t type) { return now.jackpots[type] - start.jackpots[type]; };
  if (!options_.json) {
    std::string s;
    s += "ended: " + std::string(ended) + "\n";
    s += "spins: " + std::to_string(spins) + " (free spins " + std::to_string(now.freeSpins - start.freeSpins) +
         ", series " + std::to_string(now.series - start.series) + ", restarts " + std::to_string(parts_->run.restarts) +
         ")\n";
    s += "balance: " + history::CentsText(parts_->run.startBalanceCents) + " -> " + history::CentsText(balanceEnd) + "\n";
    s += "total bet: " + history::CentsText(bet) + "  total won: " + history::CentsText(won) + "\n";
    s += "jackpots: mini " + std::to_string(jackpots(1)) + ", big " + std::to_string(jackpots(2)) + ", giga " +
         std::to_string(jackpots(3)) + "\n";
    for (const history::GameRecord& g : games) {
      s += "  game " + std::to_string(g.id) + ": bet " + history::CentsText(g.betCents) + " won " +
           history::CentsText(g.WonCents()) + " balance " + history::CentsText(g.balanceBeforeCents) + " -> " +
           history::CentsText(g.balanceAfterCents) + (g.HasSeries() ? " (free spins " + std::to_string(g.freeSpinCount) + ")" : "") +
           "\n";
    }
    return s;
  }
  json history = json::array();
  for (const history::GameRecord& g : games) history.push_back(RecordJson(g));
  // The counts and sums cover the whole run, while the history list is capped: after 250 spins it
  // holds at most 100 games and history_complete is false.
  const json summary = {{"ended", ended},
                        {"speed", SpeedName(options_.speed)},
                        {"spins", spins},
                        {"free_spins", now.freeSpins - start.freeSpins},
                        {"free_spin_series", now.series - start.series},
                        {"restarts", parts_->run.restarts},
                        {"balance_start", Amount(parts_->run.startBalanceCents)},
                        {"balance_end", Amount(balanceEnd)},
                        {"total_bet", Amount(bet)},
                        {"total_won", Amount(won)},
                        {"jackpots", {{"mini", jackpots(1)}, {"big", jackpots(2)}, {"giga", jackpots(3)}}},
                        {"history_complete", static_cast<std::int64_t>(games.size()) == spins},
                        {"history", history}};
  return summary.dump(2) + "\n";
}

// Returns 2 for bad options, with the usage text, kHeadlessFailed when Open fails, and Run's own
// status otherwise. Errors go to standard error, so standard output carries nothing but the
// summary from Run.
int RunHeadless(const std::vector<std::string_view>& args, const std::filesystem::path& programFolder) {
  std::string error;
  const std::optional<HeadlessOptions> options = ParseHeadlessOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "tomira: %s\n%s\n", error.c_str(), kHeadlessUsage);
    return 2;
  }
  platform::LogSink previous;
  // Without --log the messages go to an empty sink, set before play is built so that opening is
  // quiet too.
  if (!options->log) previous = platform::SetLogSink([](std::string_view) {});
  HeadlessPlay play(*options, programFolder);
  int status = kHeadlessFailed;
  if (play.Open(error)) {
    status = play.Run(stdout);
  } else {
    std::fprintf(stderr, "tomira: %s\n", error.c_str());
  }
  // Put back while play still exists, so messages from its teardown reach the previous sink.
  if (!options->log) platform::SetLogSink(previous);
  return status;
}

}  // namespace tomira::game
