#pragma once
// The main window: the season-folder pickers, the team and roster list, the
// workbook choice and PROCESS, the colour schemes and pickers. Its handlers
// carry the names the window has always given them; what they do to seasons,
// workbooks and schemes is done by the core.
#include <QPointer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cut_label.h"
#include "colours/colour_settings.h"
#include "colours/scheme_file.h"
#include "season/season_tables.h"
#include "sheet/settings_folders.h"
#include "sheet/workbook_choice.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace app {

class ProgressListener;

class Dialogs;
class DriveList;
class FileList;
class FolderList;

// The season the window shows: the tables of the last folder chosen and the
// team whose roster is listed.
struct SeasonView {
  season::SeasonTables tables;
  int player_team = 0;  // PLAYERTEAM
};

// The colour and font settings in force, and the scheme list's busy flag.
struct SchemeState {
  colours::ColourSettings settings;
  bool busy = false;  // SchemesBusy: the file is being rewritten from the list
  // What the last press on the list replaced in force: the first press of a
  // double click puts its scheme in force, which a No to deleting it undoes.
  std::optional<colours::ColourSettings> press_replaced;
};

// One row of colour controls: the part of the sheet it colours.
struct ColourRow {
  const char* label_name;
  const char* label;
  const char* colour_button;
  const char* letters_button;
  const char* sample;
  colours::ColourPair colours::ColourSettings::*pair;
};

class Form1 : public QWidget {
  Q_OBJECT
 public:
  // work_dir holds "LastDir.txt" and "STAT_COLORS.TXT" (portable use).
  Form1(Dialogs& dialogs, std::filesystem::path work_dir, QWidget* parent = nullptr);
  // The settings kept where settings says; new workbooks proposed in work_dir.
  Form1(Dialogs& dialogs, std::filesystem::path work_dir, sheet::SettingsFolders settings, QWidget* parent = nullptr);

  // Runs once, after the window is built (the program's start).
  void Form_Load();

  // The handlers, also for the tests to call as the controls do.
  void Drive1_Change();
  void Dir1_Change();
  void chkSelect_Click();
  void List1_DblClick();
  void chkSStype_Click();
  void cmdOpenSS_Click();
  void cmdProcess_Click();
  void List2_Click();
  void cmdSaveColors_Click();
  void List2_DblClick();
  // Rewrites the file from the list and puts the last entry in force; false
  // (and nothing in force changed) when the file could not be written.
  bool Save_Color_Schemes();
  void chkFont_Click();
  void chkCharts_Click();
  void colour_click(const ColourRow& row, bool letters);

  // Ends a run that is going (as Cancel, Escape do), saving nothing.
  void cmdCancel_Click();
  // EXIT: the program ends; a run that is going is cancelled first.
  void cmdExit_Click();
  // The workbook last written, in the desktop's program for .xlsx files; when
  // there is none, says so and where the workbook is.
  void cmdShowWorkbook_Click();
  void cmdWebPages_Click();

  const colours::ColourSettings& settings() const { return schemes_.settings; }
  const sheet::WorkbookChoice& workbook_choice() const { return choice_; }
  std::filesystem::path season_folder() const;
  // A PROCESS run is going.
  bool busy() const { return run_.busy; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void connect_handlers();
  void restore_last_folder();
  void restore_window_settings();
  void load_schemes();
  void fill_team_list(const std::vector<season::TeamListEntry>& teams);
  void show_team_mode();
  bool season_folder_vanished();
  void workbook_chosen();
  void show_workbook();
  void show_settings();
  void show_font(const colours::ColourSettings& s);
  void fit_list_width();
  void show_scheme_name();
  void set_busy(bool busy);
  // A run with the progress bar: run, the window busy meanwhile; then, once
  // the window answers again, what the run has done said. A cancel is said
  // in the status line, a failure there and in a box.
  void run_with_progress(const std::function<void(ProgressListener&)>& run,
                         const std::function<void(const ProgressListener&)>& then);
  void run_process(const std::string& entry, const sheet::WorkbookTarget& target);
  void show_outcome(const std::string& line, const std::vector<std::string>& notes, bool written);
  void set_tab_order();
  void keep_proportions();
  void fit_screen();
  void keep_on_screen();
  QSize frame_size() const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void report_scheme_error(const std::exception& e);
  void undo_press_of_double_click();
  void put_in_force(const colours::ColourSettings& scheme);
  void report_unreadable_lines(const std::vector<colours::SchemeProblem>& problems);

  // A PROCESS run: whether one is going, and what the user asked of it meanwhile.
  struct RunState {
    bool busy = false;
    bool cancel = false;  // Cancel, Escape, EXIT or closing the window
    bool close = false;   // the window is to close once the run has ended
    std::vector<QWidget*> disabled;  // the controls disabled for the run
    QPointer<QWidget> focus;         // where the focus was when it started
  };

  Dialogs& dialogs_;
  std::filesystem::path work_dir_;
  sheet::SettingsFolders settings_;  // where STAT_COLORS.TXT, gamelog.ini and LastDir.txt are kept
  SeasonView season_;
  sheet::WorkbookChoice choice_;
  SchemeState schemes_;
  RunState run_;
  std::filesystem::path last_written_;
  std::filesystem::path last_site_;  // the folder the last web site went into
  std::vector<QWidget*> columns_;  // left, middle, right
  QWidget* content_ = nullptr;     // everything, inside scroller_
  QScrollArea* scroller_ = nullptr;

  QLabel* Label1 = nullptr;
  DriveList* Drive1 = nullptr;
  FolderList* Dir1 = nullptr;
  FileList* File1 = nullptr;
  QListWidget* List1 = nullptr;
  QCheckBox* chkSelect = nullptr;
  QLabel* Label2 = nullptr;
  QCheckBox* chkSStype = nullptr;
  QCheckBox* chkCharts = nullptr;  // each sheet with a chart of its to-date rates (kept in gamelog.ini)
  QPushButton* cmdOpenSS = nullptr;
  CutLabel* lblWorkbook = nullptr;  // the workbook PROCESS writes; its full path in the tooltip
  QPushButton* cmdProcess = nullptr;
  QPushButton* cmdExit = nullptr;
  QLabel* Label9 = nullptr;
  QCheckBox* chkFont = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* txtFont = nullptr;
  QPushButton* cmdSaveColors = nullptr;
  QListWidget* List2 = nullptr;
  QLabel* Label10 = nullptr;
  CutLabel* lblStatus = nullptr;
  QProgressBar* prgProcess = nullptr;
  QPushButton* cmdCancel = nullptr;  // shown while a run is going
  QPushButton* cmdShowWorkbook = nullptr;
  QPushButton* cmdWebPages = nullptr;  // the season's logs as a web site in a folder
};

// The instructions under the team list.
inline constexpr const char* kChooseAWorkbook = "You must first select a spreadsheet";
inline constexpr const char* kTeamInstructions =
    "You may click on a team, then click the PROCESS button for all players on that team OR\n\r"
    "You may double click a team to see the team roster";

// Lines joined by between.
std::string joined(const std::vector<std::string>& lines, const std::string& between);

// The entry the user selected in a list (never merely the row with the
// focus), or none.
QListWidgetItem* selected_entry(const QListWidget* list);

// The width a line edit needs to show its text whole.
int whole_text_width(const QLineEdit* box);

// The five colour rows, header first.
const std::array<ColourRow, 5>& colour_rows();

}  // namespace app
