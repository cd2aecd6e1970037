/*
 * Builds a whole made-up season and writes it out as a season folder. SeasonBuilder works in a
 * fixed order: teams, players and rosters, a round-robin regular season with a mid-season trade, a
 * seeded postseason, and finally the files. Every random choice comes from one SampleRng seeded
 * from the options, so the order of calls decides the output. Each simulated game becomes one
 * encoded record per appearance, and the wins it adds drive postseason seeding.
 */
#include "tools/sample_season.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "season/season_folder.h"
#include "tools/game_sim.h"
#include "tools/record_encoder.h"
#include "tools/sample_names.h"
#include "tools/sample_rng.h"

namespace tools {
namespace {

using season::GameRecord;
using season::PlayerRecord;
using season::SeasonFile;
using season::TeamRecord;

// Each team's first five pitchers start in turn; lineup takes relievers from index 5 up to, but
// not including, the closer.
constexpr int kRotation = 5;
constexpr int kRegularGameType = 1;
constexpr int kDivisionSeries = 5, kLeagueSeries = 6, kFinal = 7;

// Day 0 is April 1.
std::pair<int, int> month_day(int day) {
  // Month lengths from April through December. Example: day 30 is past April's 30 days, leaving
  // day 0 of May, so May 1.
  static constexpr std::array<int, 9> kLengths = {30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 4;
  for (int len : kLengths) {
    if (day < len) return {month, day + 1};
    day -= len;
    ++month;
  }
  throw std::invalid_argument("the season runs past the end of December");
}

struct SamplePlayer {
  PlayerRecord record;
  int team = 0;  // index of his team at season's end
};

struct SampleTeam {
  int number = 0;
  int league = 0;
  std::vector<int> hitters;   // regulars first, then the bench
  std::vector<int> pitchers;  // the rotation first (two-way players lead it), closer last
  std::vector<int> two_way;
  int next_starter = 0;
  int wins = 0;
  int home_series = 0;
};

class SeasonBuilder {
 public:
  explicit SeasonBuilder(const SampleOptions& o) : options_(o), rng_(o.seed) {}

  // Players need teams, the postseason needs the season's wins, and write needs every record; the
  // postseason starts two days after the last regular-season day.
  SampleSummary build(const std::filesystem::path& dir) {
    make_teams();
    make_players();
    const int last_day = play_regular_season();
    play_postseason(last_day + 2);
    write(dir);
    return {static_cast<int>(teams_.size()), static_cast<int>(players_.size()), games_,
            static_cast<int>(game_records_.size())};
  }

 private:
  void make_teams() {
    const int n = options_.teams;
    std::vector<std::string> abbrevs;
    for (int i = 0; i < n; ++i) {
      SampleTeam t;
      t.number = n <= 60 ? i + 1 : i;  // 61 teams need every number from 0 to 60
      // With an odd count the second league gets the extra team: 5 teams split as 2 and 3.
      t.league = i < n / 2 ? 0 : 1;
      teams_.push_back(t);
      abbrevs.push_back(unique_abbrev(std::string(sample_cities()[i]), abbrevs));
    }
    abbrevs_ = abbrevs;
  }

  // Keeps only ASCII letters, uppercased, dropping the bytes of accented letters. While the
  // abbreviation is taken, its third letter becomes the city's later letters in turn, then 'A' + k
  // % 26. Example: BROOKHAVEN with BRO taken tries BRO again, then BRK.
  static std::string unique_abbrev(const std::string& city, const std::vector<std::string>& taken) {
    std::string letters;
    for (char c : city) {
      if (c >= 'A' && c <= 'Z') letters += c;
      else if (c >= 'a' && c <= 'z') letters += char(c - 'a' + 'A');
    }
    std::string abbrev = letters.substr(0, 3);
    for (size_t k = 3; std::find(taken.begin(), taken.end(), abbrev) != taken.end(); ++k) {
      abbrev[2] = k < letters.size() ? letters[k] : char('A' + (k % 26));
    }
    return abbrev;
  }

  void make_players() {
    const int per_team = options_.players_per_team;
    const int two_way = per_team >= 30 ? 2 : 1;
    // At least a rotation, one reliever and a closer, and nine hitters.
    const int pitchers = std::min(std::max(kRotation + 1, per_team * 9 / 20), per_team - two_way - 9);
    const auto first = sample_first_names();
    const auto last = sample_last_names();
    for (size_t t = 0; t < teams_.size(); ++t) {
      std::set<std::string> names;
      for (int k = 0; k < per_team; ++k) {
        const int id = static_cast<int>(players_.size());
        SamplePlayer p;
        p.team = static_cast<int>(t);
        // Numbers come from the global id, so they are unique across teams; 61 teams of 80 players
        // put game_log_no at most at 24880, within int16.
        p.record.player_number = static_cast<int16_t>(10001 + id);
        p.record.second_no = static_cast<int16_t>(1 + id);
        p.record.game_log_no = static_cast<int16_t>(20001 + id);
        // Names differ within a team, also in the first 22 characters a sheet name keeps of them.
        do {
          p.record.first_name = std::string(first[rng_.below(static_cast<int>(first.size()))]);
          p.record.last_name = std::string(last[rng_.below(static_cast<int>(last.size()))]);
        } while (!names.insert(season::display_name(p.record).substr(0, 22)).second);
        auto& team = teams_[t];
        // Two-way players come first, which puts them at the front of pitchers and so into the
        // rotation; pure pitchers follow, then hitters.
        if (k < two_way) {
          p.record.player_type = 3;
          p.record.category = 3;
          team.two_way.push_back(id);
          team.pitchers.push_back(id);
        } else if (k < two_way + pitchers) {
          p.record.player_type = 2;
          team.pitchers.push_back(id);
        } else {
          p.record.player_type = 1;
          team.hitters.push_back(id);
        }
        // Each non-two-way player whose global id leaves 4 when divided by 9 gets category 2.
        if (p.record.category != 3 && id % 9 == 4) p.record.category = 2;
        players_.push_back(p);
      }
    }
  }

  SideLineup lineup(SampleTeam& team) {
    SideLineup side;
    const int starter = team.pitchers[team.next_starter++ % kRotation];
    side.batters.assign(team.hitters.begin(), team.hitters.begin() + 9);
    const int bench = static_cast<int>(team.hitters.size()) - 9;
    // One time in five, a random spot among the nine regulars goes to a random bench hitter.
    if (bench > 0 && rng_.per_mille(200)) side.batters[rng_.below(9)] = team.hitters[9 + rng_.below(bench)];
    const bool starter_bats = std::find(team.two_way.begin(), team.two_way.end(), starter) != team.two_way.end();
    if (starter_bats) {
      side.batters[8] = starter;
    } else if (!team.two_way.empty() && rng_.per_mille(250)) {
      side.batters[8] = team.two_way[rng_.below(static_cast<int>(team.two_way.size()))];  // as designated hitter
    }
    side.pitchers.push_back(starter);
    // The relievers between the rotation and the closer are shuffled with a Fisher-Yates pass; the
    // closer stays last, where set_pitcher looks for him.
    std::vector<int> relief(team.pitchers.begin() + kRotation, team.pitchers.end() - 1);
    for (size_t i = relief.size(); i > 1; --i) std::swap(relief[i - 1], relief[rng_.below(static_cast<int>(i))]);
    side.pitchers.insert(side.pitchers.end(), relief.begin(), relief.end());
    side.pitchers.push_back(team.pitchers.back());
    return side;
  }

  void play(int visitor, int home, int day, int game_type) {
    // The home side's lineup is drawn first: one order on every compiler (as
    // arguments, the two draws were left to the compiler's order).
    const auto home_side = lineup(teams_[home]);
    const auto visiting_side = lineup(teams_[visitor]);
    auto outcome = play_game(rng_, visiting_side, home_side);
    const auto date = month_day(day);  // a pair, not bindings: lambdas capture it whole
    auto emit = [&](const std::vector<Appearance>& apps, int team) {
      for (const auto& a : apps) {
        GameRecord g;
        // entry_no counts from 1 and wraps: the record at index 31999 gets 32000 and the next one
        // gets 1.
        g.entry_no = static_cast<int>(game_records_.size() % 32000) + 1;
        g.month = date.first;
        g.day = date.second;
        g.home_team = teams_[home].number;
        g.visit_team = teams_[visitor].number;
        g.game_type = game_type;
        g.player_no = players_[a.player].record.game_log_no;
        g.player_team = teams_[team].number;
        g.batting = a.batting;
        g.pitching = a.pitching;
        game_records_.push_back(encode_game(g));
      }
    };
    emit(outcome.visitors, visitor);
    emit(outcome.home, home);
    ++teams_[outcome.home_runs > outcome.visitor_runs ? home : visitor].wins;
    ++games_;
    last_winner_ = outcome.home_runs > outcome.visitor_runs ? home : visitor;
  }

  // Series of three days between the pairs of a round-robin round; one pair in
  // ten plays a doubleheader on its second day and rests on the third.
  int play_regular_season() {
    const int n = static_cast<int>(teams_.size());
    // Example: 30 teams give 29 rounds; 162 games give 54 series and 183 - 162 = 21 free days.
    const int slots = n + n % 2;  // an odd league gives one team a bye each round
    const int rounds = slots - 1;
    const int series = (options_.games + 2) / 3;
    const int free_days = std::max(0, 183 - 3 * series);
    const int trade_series = series / 2;
    int day = 0, last_day = 0;
    for (int s = 0; s < series; ++s) {
      if (s == trade_series) make_trades();
      const int games = std::min(3, options_.games - 3 * s);
      for (const auto& [a, b] : round_pairs(s % rounds, slots)) {
        // A pair that includes the padding slot n is that team's bye.
        if (a >= n || b >= n) continue;
        // The team with fewer home series so far is at home.
        const int diff = teams_[a].home_series - teams_[b].home_series;
        const bool a_home = diff < 0 || (diff == 0 && rng_.per_mille(500));
        const int home = a_home ? a : b, visitor = a_home ? b : a;
        ++teams_[home].home_series;
        // Only full three-game series can hold a doubleheader; game 2 moves to day + 1.
        const bool doubleheader = games == 3 && rng_.per_mille(100);
        for (int g = 0; g < games; ++g) {
          const int d = day + (doubleheader && g == 2 ? 1 : g);
          play(visitor, home, d, kRegularGameType);
          last_day = std::max(last_day, d);
        }
      }
      day += 3;
      // Adds a day whenever free_days * (s + 1) / series crosses a whole number, so 21 free days
      // spread over 54 series.
      if (free_days * (s + 1) / series > free_days * s / series) ++day;
    }
    return last_day;
  }

  // The circle method: slot 0 stays, the others turn one place per round.
  static std::vector<std::pair<int, int>> round_pairs(int round, int slots) {
    // Example with 4 slots: round 0 pairs (0,3) and (1,2); round 1 orders 0,2,3,1 and pairs (0,1)
    // and (2,3).
    std::vector<int> order(slots);
    order[0] = 0;
    for (int i = 1; i < slots; ++i) order[i] = 1 + (i - 1 + round) % (slots - 1);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < slots / 2; ++i) pairs.emplace_back(order[i], order[slots - 1 - i]);
    return pairs;
  }

  // A few players change teams halfway through the season: two regulars and a reliever.
  void make_trades() {
    const int n = static_cast<int>(teams_.size());
    // Teams 0 and 1 swap hitters at index 3, teams 2 and 3 swap hitters at index 4, and teams 4
    // and 5 swap pitchers at index 6; two teams make only the first trade.
    for (int k = 0; k < 3 && 2 * k + 1 < n; ++k) {
      auto& a = teams_[2 * k];
      auto& b = teams_[2 * k + 1];
      auto& group_a = k < 2 ? a.hitters : a.pitchers;
      auto& group_b = k < 2 ? b.hitters : b.pitchers;
      const size_t slot = k < 2 ? 3 + k : kRotation + 1;
      std::swap(group_a[slot], group_b[slot]);
      players_[group_a[slot]].team = 2 * k;
      players_[group_b[slot]].team = 2 * k + 1;
    }
  }

  // Best-of series; the better seed is at home for the first two games and the last.
  struct Series {
    int high, low, best_of, game_type;
    int wins_high = 0, wins_low = 0;
    bool over() const { return std::max(wins_high, wins_low) > best_of / 2; }
    int winner() const { return wins_high > wins_low ? high : low; }
  };

  int play_round(std::vector<Series>& round, int day) {
    // Game g of every unfinished series is played on day + g, so the series in a round run side by
    // side.
    for (int g = 0; std::any_of(round.begin(), round.end(), [](const Series& s) { return !s.over(); }); ++g) {
      for (auto& s : round) {
        if (s.over()) continue;
        // The better seed hosts games 1, 2 and 7 of seven, and games 1, 2 and 5 of five.
        const bool high_home = g < 2 || g == s.best_of - 1 || (s.best_of == 5 && g == 4);
        play(high_home ? s.low : s.high, high_home ? s.high : s.low, day + g, s.game_type);
        (last_winner_ == s.high ? s.wins_high : s.wins_low) += 1;
      }
    }
    // Example: a best-of-5 round starting on day 190 can last until day 194, so the next round
    // begins on day 196.
    return day + round.front().best_of + 1;
  }

  std::vector<int> seeds(int league) const {
    std::vector<int> ids;
    for (size_t i = 0; i < teams_.size(); ++i) {
      if (teams_[i].league == league) ids.push_back(static_cast<int>(i));
    }
    std::stable_sort(ids.begin(), ids.end(), [&](int x, int y) { return teams_[x].wins > teams_[y].wins; });
    return ids;
  }

  void play_postseason(int day) {
    std::array<int, 2> champions{};
    std::array<std::vector<int>, 2> seeded = {seeds(0), seeds(1)};
    std::vector<Series> division, league;
    std::array<size_t, 2> first_division{};
    for (int l = 0; l < 2; ++l) {
      const auto& s = seeded[l];
      first_division[l] = division.size();
      // A league of four or more teams plays seed 1 against 4 and 2 against 3; with two or three
      // teams its top two go to the league series, and a lone team is champion.
      if (s.size() >= 4) {
        division.push_back({s[0], s[3], 5, kDivisionSeries});
        division.push_back({s[1], s[2], 5, kDivisionSeries});
      }
    }
    if (!division.empty()) day = play_round(division, day);
    for (int l = 0; l < 2; ++l) {
      const auto& s = seeded[l];
      if (s.size() >= 4) {
        const size_t d = first_division[l];
        league.push_back({division[d].winner(), division[d + 1].winner(), 7, kLeagueSeries});
      } else if (s.size() >= 2) {
        league.push_back({s[0], s[1], 7, kLeagueSeries});
      } else {
        champions[l] = s.front();
      }
    }
    if (!league.empty()) day = play_round(league, day);
    for (size_t l = 0, k = 0; l < 2; ++l) {
      if (seeded[l].size() >= 2) champions[l] = league[k++].winner();
    }
    std::vector<Series> final_round = {{champions[0], champions[1], 7, kFinal}};
    // The champion with more wins is the higher seed; on a tie, league 0's champion is.
    if (teams_[champions[1]].wins > teams_[champions[0]].wins) std::swap(final_round[0].high, final_round[0].low);
    play_round(final_round, day);
  }

  void write(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<Record> team_records, park_records, player_records;
    for (size_t i = 0; i < teams_.size(); ++i) {
      TeamRecord t;
      t.team_no = static_cast<int16_t>(teams_[i].number);
      t.year = 2026;
      t.city = std::string(sample_cities()[i]);
      t.nickname = std::string(sample_nicknames()[i]);
      t.abbrev = abbrevs_[i];
      size_t slot = 0;
      // Roster slots follow player id order and use each player's final team, so traded players
      // appear only on their new roster.
      for (size_t p = 0; p < players_.size(); ++p) {
        if (players_[p].team != static_cast<int>(i)) continue;
        t.roster[slot] = players_[p].record.player_number;
        t.second_roster[slot] = players_[p].record.second_no;
        ++slot;
      }
      team_records.push_back(encode_team(t));
      park_records.push_back(filler_record(season::record_length(SeasonFile::Park), t.team_no));
    }
    for (const auto& p : players_) player_records.push_back(encode_player(p.record));
    const size_t org_length = season::record_length(SeasonFile::Organisation);
    write_records(dir / "xqrteam.dat", team_records);
    write_records(dir / "xqrorg.dat", {filler_record(org_length, 1), filler_record(org_length, 2)});
    write_records(dir / "xqrpark.dat", park_records);
    write_records(dir / "xqrplyr.dat", player_records);
    write_records(dir / "xqrgbg.dat", game_records_);
  }

  SampleOptions options_;
  SampleRng rng_;
  std::vector<SampleTeam> teams_;
  std::vector<std::string> abbrevs_;
  std::vector<SamplePlayer> players_;
  std::vector<Record> game_records_;
  int games_ = 0;
  int last_winner_ = 0;
};

}  // namespace

std::string SampleOptions::problem() const {
  if (teams < 2 || teams > 61) return "--teams must be from 2 to 61";
  if (players_per_team < 16 || players_per_team > 80) return "--players-per-team must be from 16 to 80";
  if (games < 1 || games > 200) return "--games must be from 1 to 200";
  return {};
}

SampleSummary write_sample_season(const std::filesystem::path& dir, const SampleOptions& options) {
  // Checked here too, so other callers get the same limits.
  if (auto p = options.problem(); !p.empty()) throw std::invalid_argument(p);
  return SeasonBuilder(options).build(dir);
}

}  // namespace tools
