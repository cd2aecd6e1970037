// Start-up, the season-folder pickers and the team and roster lists.
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>

#include <fstream>
#include <optional>

#include "app/dialogs.h"
#include "app/folder_pickers.h"
#include "app/form1.h"
#include "app/qt_text.h"
#include "platform/file_names.h"
#include "platform/file_probe.h"
#include "sheet/process.h"
#include "sheet/session.h"
#include "sheet/writing_places.h"
#include "sheet/season_lists.h"

namespace app {
namespace {

constexpr const char* kRosterInstructions =
    "You may click on a player name to generate stats OR\n\r"
    "click the check box to the left to view a team list";

// The remembered folder: the file's whole first line (a folder whose name
// holds a comma stays whole), without the quotes it may stand in; nothing
// when that line is longer than any folder's name can be.
std::string first_line(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line(platform::kPathBytesMax + 2, '\0');  // the longest name, its quotes and no more
  in.read(line.data(), static_cast<std::streamsize>(line.size()));
  line.resize(static_cast<size_t>(in.gcount()));
  const auto end = line.find('\n');
  if (end == std::string::npos && line.size() == platform::kPathBytesMax + 2) return "";
  if (end != std::string::npos) line.resize(end);
  while (!line.empty() && line.back() == '\r') line.pop_back();
  const auto start = line.find_first_not_of(' ');
  line = start == std::string::npos ? "" : line.substr(start);
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  return line;
}

}  // namespace

std::filesystem::path Form1::season_folder() const { return path_of(File1->path()); }

// The window's own settings beside LastDir.txt, in "gamelog.ini": a few
// lines in a regular file, or none yet. Anything else there is passed over
// (a FIFO would block the window, a huge file take its memory).
namespace {
std::optional<QString> settings_file(const std::filesystem::path& work_dir) {
  constexpr std::uintmax_t kLargest = 64 * 1024;
  const auto file = work_dir / "gamelog.ini";
  std::error_code ec;
  if (platform::non_file_at(file)) return std::nullopt;
  if (std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) > kLargest) return std::nullopt;
  if (ec) return std::nullopt;
  return qs(file);
}
}  // namespace

void Form1::restore_window_settings() {
  const auto file = settings_file(settings_.schemes);
  if (!file) return;
  const QSettings settings(*file, QSettings::IniFormat);
  chkCharts->setChecked(settings.value("charts", false).toBool());
}

void Form1::chkCharts_Click() {
  if (!sheet::season_working_folder_refusal(settings_.schemes).empty()) return;  // never written
  const auto file = settings_file(settings_.schemes);
  if (!file) return;
  QSettings settings(*file, QSettings::IniFormat);
  settings.setValue("charts", chkCharts->isChecked());
}

void Form1::Form_Load() {
  cmdOpenSS->setText(chkSStype->isChecked() ? "Open Workbook" : "Create Workbook");
  chkSelect->setEnabled(false);
  Label2->setVisible(true);
  Label2->setText(kChooseAWorkbook);
  cmdOpenSS->setEnabled(true);
  cmdProcess->setEnabled(false);
  List1->setEnabled(false);
  if (const std::string why = sheet::settings_refusal(settings_); !why.empty()) {
    dialogs_.warning(why);  // its own files would land in a season folder, which is only ever read
  } else {
    restore_last_folder();
    load_schemes();
    restore_window_settings();
  }
  QFont bold = Label9->font();
  bold.setBold(true);
  Label9->setFont(bold);
  Label9->setAlignment(Qt::AlignCenter);
  show_scheme_name();
}

void Form1::restore_last_folder() {
  const auto file = platform::find_file(settings_.state, sheet::kLastDirFileName);
  if (platform::non_file_at(file)) return;  // nothing to restore, and nothing to create there
  if (!platform::holds_data(file)) {
    try {
      colours::write_settings_file(file, "");
    } catch (const std::exception&) {  // a folder that cannot be written keeps nothing; the window goes on
    }
    return;
  }
  const QString folder = qs(first_line(file));
  // A drive or folder that can no longer be set is passed over.
  Drive1->set_drive_of(folder);
  Dir1->set_path(folder);
  File1->set_path(Dir1->path());
}

void Form1::Drive1_Change() {
  Dir1->set_path(Drive1->drive());
  File1->set_path(Dir1->path());
}

// Every folder change shows the new folder's team list (never a roster of
// the folder before), with the tables loaded afresh, and says what its
// files lack or hold in excess.
void Form1::Dir1_Change() {
  File1->set_path(Dir1->path());
  List1->clear();
  show_team_mode();
  const season::SeasonFolder folder(path_of(Dir1->path()));
  try {
    const auto load = season_.tables.load_folder(folder);
    if (!load.season_folder) return;
    fill_team_list(load.teams);
    auto notes = season::skipped_lines(folder, load.report);
    for (auto& line : notes) line = "skipped " + line;
    for (auto& line : season::missing_lines(folder)) notes.push_back(std::move(line));
    if (!notes.empty()) lblStatus->show_message(qs(joined(notes, "; ")), qs(joined(notes, "\n")));
  } catch (const std::exception& e) {  // a season file that is there but cannot be read
    List1->clear();
    season_.tables = {};
    lblStatus->show_message(qs(std::string(e.what())));
    dialogs_.error(e.what());
  }
}

// The team list's mode: the check box cleared (without re-reading the list)
// and the instructions for it.
void Form1::show_team_mode() {
  const QSignalBlocker quiet(chkSelect);
  chkSelect->setChecked(false);
  chkSelect->setEnabled(false);
  Label2->setText(List1->isEnabled() ? kTeamInstructions : kChooseAWorkbook);
}

// The season folder shown was removed: said, and the pickers go to the
// nearest folder that is still there.
bool Form1::season_folder_vanished() {
  std::error_code ec;
  const auto shown = season_folder();
  if (std::filesystem::is_directory(shown, ec)) return false;
  const auto nearest = sheet::nearest_existing_folder(shown);
  const std::string said = "The folder " + platform::utf8_of(shown) + " no longer exists; showing " + platform::utf8_of(nearest);
  Drive1->set_drive_of(qs(nearest));
  Dir1->set_path(qs(nearest));
  lblStatus->show_message(qs(said));
  dialogs_.warning(said);
  return true;
}

void Form1::fill_team_list(const std::vector<season::TeamListEntry>& teams) {
  for (const auto& t : teams) List1->addItem(qs(t.text));
  fit_list_width();
}

// The list is as wide as its longest entry, within reason, so that no team's
// or player's name is cut short.
void Form1::fit_list_width() {
  const QFontMetrics fm = List1->fontMetrics();
  int widest = fm.averageCharWidth() * 18;
  for (int i = 0; i < List1->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(List1->item(i)->text()));
  widest = std::min(widest, fm.averageCharWidth() * 40);
  const int frame = List1->frameWidth();
  List1->setMinimumWidth(widest + 2 * frame + List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
  keep_proportions();
}

void Form1::chkSelect_Click() {
  if (chkSelect->isChecked()) return;
  chkSelect->setEnabled(false);
  List1->clear();
  if (season_folder_vanished()) return;
  try {
    fill_team_list(sheet::team_list(season::SeasonFolder(season_folder()), season_.tables));
  } catch (const std::exception& e) {
    dialogs_.error(e.what());
  }
  Label2->setText(kTeamInstructions);
}

void Form1::List1_DblClick() {
  if (chkSelect->isChecked()) return;
  const QListWidgetItem* item = selected_entry(List1);
  if (!item) return;
  const std::string entry = text(item->text());
  const auto team = season::team_of_entry(entry);
  if (!team || season_folder_vanished()) return;
  season_.player_team = *team;
  List1->clear();
  try {
    for (const auto& e : sheet::roster(season::SeasonFolder(season_folder()), season_.tables, *team)) List1->addItem(qs(e.text));
    fit_list_width();
  } catch (const std::exception& e) {
    dialogs_.error(e.what());
  }
  chkSelect->setChecked(true);
  chkSelect->setEnabled(true);
  Label2->setText(kRosterInstructions);
}

}  // namespace app
