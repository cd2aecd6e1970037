#include "sheet/process.h"

#include "sheet/session.h"
#include "xlsx/workbook.h"
#include "platform/path_text.h"
#include "sheet/workbook_run.h"
#include "sheet/last_dir.h"
#include "sheet/writing_places.h"

namespace sheet {
namespace {

ProcessSummary process(const ProcessRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  refuse_writing_into_season(request.season_dir, folder_written(request.workbook), request.remember_in);
  Session session(request.season_dir, tables, !request.player);
  session.require_team(request.team);
  session.read_games_of({request.team});
  std::vector<std::string> skipped;
  std::vector<run::RunInputs> players;
  if (request.player) {
    players.push_back(session.one_player(request.team, *request.player));
  } else {
    players = session.team_players(request.team, skipped);
  }
  // The season folder is remembered as the command starts, whatever then becomes of the workbook.
  std::vector<std::string> warnings;
  remember_season_folder(request.season_dir, request.remember_in, warnings);
  xlsx::Workbook wb = take_workbook(request.workbook, request.replace, listener);
  wb.on_sheet_finished([&listener](const xlsx::Worksheet& ws) { listener.sheet_finished(ws); });
  WorkbookRun book_run(wb, listener);
  book_run.summary().warnings = std::move(warnings);
  book_run.summary().skipped = std::move(skipped);
  for (size_t i = 0; i < players.size(); ++i) {
    book_run.run(session, request.colours, request.charts, players[i], static_cast<int>(i) + 1,
              static_cast<int>(players.size()));
  }
  session.report(book_run.summary());
  // One player's run is saved whole or not at all; a team run saves the
  // players that could be written.
  return book_run.finish(request.player.has_value());
}

}  // namespace

ProcessSummary run_process(const ProcessRequest& request, season::SeasonTables& tables, ProcessListener& listener) {
  try {
    return process(request, tables, listener);
  } catch (const std::bad_alloc&) {
    throw ProcessError("out of memory; " + platform::utf8_of(request.workbook) + " is as it was");
  }
}

}  // namespace sheet
