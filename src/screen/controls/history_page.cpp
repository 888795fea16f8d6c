/*
 * Shows the recorded games page by page as a table of seven text columns. Open takes a copy of the
 * recent games and starts at page 0; NextPage and PrevPage move page_ and call Fill, which
 * rebuilds all texts from that copy. HistoryRow and HistoryHeadings produce cells in the order of
 * the Column enum, the same order Start uses to find the text objects. Opening hides returnTo and
 * closing shows it again, so the caller sets it before Open.
 */
#include "screen/controls/history_page.hpp"

#include <ctime>

#include "history/game_history.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/controls/control_look.hpp"
#include "text/language_swap.hpp"

namespace tomira {
namespace {

// Indexed by jackpotType, so types run from 1 to 3 here; 0 means no jackpot and is not printed.
const char* kJackpotNames[] = {"", "MINI", "BIG", "GIGA"};
// These are the child names looked up under the table, not display text, and their order must
// match the Column enum.
const char* kColumnNames[HistoryPage::COLUMNS] = {"Game", "Time", "Bet", "Won", "Balance", "Stops", "Feature"};

bool English(platform::World& world) { return SavedLanguage(world) == LANGUAGE_TYPE::ENGLISH; }

}  // namespace

std::string HistoryTime(std::int64_t secondsSince1970) {
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of the shared one that localtime returns. A
  // time it cannot convert is shown as a dash.
  if (localtime_r(&t, &local) == nullptr) return "-";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "-";
  return text;
}

std::array<std::string, HistoryPage::COLUMNS> HistoryHeadings(int language) {
  if (language == static_cast<int>(LANGUAGE_TYPE::ENGLISH)) {
    return {"GAME", "TIME", "BET", "WON", "BALANCE", "STOPS", "FREE SPINS / JACKPOT"};
  }
  return {"ゲーム", "日時", "ベット", "獲得", "残高", "停止位置", "フリースピン / ジャックポット"};
}

std::array<std::string, HistoryPage::COLUMNS> HistoryRow(const history::GameRecord& g) {
  std::string stops;
  // Joins the stops with dashes and none in front: 3, 0, 12 becomes "3-0-12".
  for (std::size_t r = 0; r < g.stops.size(); ++r) stops += (r > 0 ? "-" : "") + std::to_string(g.stops[r]);
  std::string feature;
  if (g.HasSeries()) {
    feature = "FS " + std::to_string(g.freeSpinCount);
    // A series still open shows only its spin count, as in "FS 8 ..."; the winnings and jackpot
    // are added once it has ended.
    if (g.open) {
      feature += " ...";
    } else {
      feature += "  +" + history::CentsText(g.seriesCents);
      if (g.jackpotType > 0) feature += "  " + std::string(kJackpotNames[g.jackpotType]) + " " + history::CentsText(g.jackpotCents);
    }
  }
  // The cell order must follow the Column enum, because Fill pairs cells and columns by index.
  return {"#" + std::to_string(g.id),
          HistoryTime(g.time),
          history::CentsText(g.betCents),
          history::CentsText(g.WonCents()),
          history::CentsText(g.balanceBeforeCents) + " → " + history::CentsText(g.balanceAfterCents),
          stops,
          feature};
}

void HistoryPage::Start() {
  if (page == nullptr) platform::Log("HistoryPage: no page configured; the history is never shown");
  for (int c = 0; c < COLUMNS; ++c) {
    platform::Node* column = table != nullptr ? table->FindChild(kColumnNames[c]) : nullptr;
    platform::Node* heading = column != nullptr ? column->FindChild("Heading") : nullptr;
    // A missing column stays null and Fill skips it, so the others still work. Its heading goes
    // with it, being a child of the column.
    columns_[c] = column != nullptr ? column->GetComponent<platform::Text>() : nullptr;
    headings_[c] = heading != nullptr ? heading->GetComponent<platform::Text>() : nullptr;
    if (columns_[c] == nullptr) platform::Log(std::string("HistoryPage: no column \"") + kColumnNames[c] + "\"; it is left out");
  }
  ShowObject(page, false);
}

void HistoryPage::Open() {
  // Read when opened: the history only grows while the page is closed.
  games_ = history::GameHistory(GetWorld().Settings()).Recent();
  page_ = 0;
  if (returnTo != nullptr) returnTo->SetActive(false);
  ShowObject(page, true);
  Fill();
}

void HistoryPage::Close() {
  ShowObject(page, false);
  if (returnTo != nullptr) returnTo->SetActive(true);
}

bool HistoryPage::IsOpen() const { return page != nullptr && page->ActiveInHierarchy(); }

int HistoryPage::PageCount() const {
  // Rounds up, with at least one page: 23 games give (23 + 9) / 10 = 3, and an empty history gives
  // 0, raised to 1 so that the label reads "1 / 1".
  return std::max(1, static_cast<int>((games_.size() + kRowsPerPage - 1) / kRowsPerPage));
}

void HistoryPage::NextPage() {
  // Checked here as well as by hiding the button, so a call on the last page changes nothing.
  if (page_ + 1 >= PageCount()) return;
  ++page_;
  Fill();
}

void HistoryPage::PrevPage() {
  if (page_ <= 0) return;
  --page_;
  Fill();
}

void HistoryPage::Fill() {
  const bool english = English(GetWorld());
  if (titleText != nullptr) {
    titleText->text = english ? "GAME HISTORY  (the last 100 games)" : "ゲーム履歴（直近100ゲーム）";
  }
  const auto headingTexts = HistoryHeadings(english ? 1 : 0);
  std::array<std::string, COLUMNS> cells;
  // Page 2 of 23 games starts at index 20 and the loop stops after 22, at the end of the list.
  const std::size_t first = static_cast<std::size_t>(page_) * kRowsPerPage;
  for (std::size_t i = first; i < games_.size() && i < first + kRowsPerPage; ++i) {
    const auto row = HistoryRow(games_[i]);
    // Each game adds exactly one line to each column, even for an empty feature cell; without that
    // line break the rows below would no longer line up across columns.
    for (int c = 0; c < COLUMNS; ++c) cells[c] += (i > first ? "\n" : "") + row[c];
  }
  for (int c = 0; c < COLUMNS; ++c) {
    if (headings_[c] != nullptr) headings_[c]->text = headingTexts[c];
    // Written even when there are no rows, which clears what an earlier opening left.
    if (columns_[c] != nullptr) columns_[c]->text = cells[c];
  }
  if (emptyText != nullptr) {
    emptyText->text = english ? "No games played yet." : "まだゲームがありません。";
    emptyText->GetNode().SetActive(games_.empty());
  }
  if (pageText != nullptr) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(PageCount());
  ShowObject(prevButton, page_ > 0);
  ShowObject(nextButton, page_ + 1 < PageCount());
}

void RegisterHistoryPage(platform::ComponentRegistry& registry) {
  registry.Register<HistoryPage>("HistoryPage")
      .Field("page", &HistoryPage::page)
      .Field("returnTo", &HistoryPage::returnTo)
      .Field("titleText", &HistoryPage::titleText)
      .Field("pageText", &HistoryPage::pageText)
      .Field("emptyText", &HistoryPage::emptyText)
      .Field("table", &HistoryPage::table)
      .Field("prevButton", &HistoryPage::prevButton)
      .Field("nextButton", &HistoryPage::nextButton)
      .Method("Open", &HistoryPage::Open)
      .Method("Close", &HistoryPage::Close)
      .Method("NextPage", &HistoryPage::NextPage)
      .Method("PrevPage", &HistoryPage::PrevPage);
}

}  // namespace tomira
