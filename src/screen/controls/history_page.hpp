// The game history page, opened from the home pop-up: the last hundred
// games, newest first, ten to a page, in columns (game, time,
// bet, won, balance before and after, stops, free spins and jackpot).
// Closing it goes back to the pop-up it was opened from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "history/game_record.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Text;
}

namespace tomira {

class HistoryPage : public platform::Component {
 public:
  static constexpr int kRowsPerPage = 10;
  enum Column : int { GAME, TIME, BET, WON, BALANCE, STOPS, FEATURE, COLUMNS };

  platform::Ref<platform::Node> page;      // shown while open
  platform::Ref<platform::Node> returnTo;  // shown again on closing
  platform::Ref<platform::Text> titleText;
  platform::Ref<platform::Text> pageText;
  platform::Ref<platform::Text> emptyText;
  // Holds a child per column ("Game", "Time", "Bet", "Won", "Balance",
  // "Stops", "Feature") whose text gets the rows, one line per game, and
  // whose child "Heading" gets the column's name.
  platform::Ref<platform::Node> table;
  platform::Ref<platform::Node> prevButton;
  platform::Ref<platform::Node> nextButton;

  void Start() override;

  void Open();
  void Close();
  void NextPage();
  void PrevPage();
  bool IsOpen() const;
  int PageIndex() const { return page_; }
  int PageCount() const;
  const std::vector<history::GameRecord>& Games() const { return games_; }

 private:
  void Fill();

  std::array<platform::Ref<platform::Text>, COLUMNS> headings_{};
  std::array<platform::Ref<platform::Text>, COLUMNS> columns_{};

  std::vector<history::GameRecord> games_;
  int page_ = 0;
};

// One game's cells, in the saved language (0 Japanese, 1 English).
std::array<std::string, HistoryPage::COLUMNS> HistoryRow(const history::GameRecord& game);
std::array<std::string, HistoryPage::COLUMNS> HistoryHeadings(int language);
// "2027-01-04 20:41" in the local time zone.
std::string HistoryTime(std::int64_t secondsSince1970);

void RegisterHistoryPage(platform::ComponentRegistry& registry);

}  // namespace tomira
