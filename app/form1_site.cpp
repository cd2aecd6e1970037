// The season's game logs as a web site: a folder chosen, the site written
// there with the progress bar, and its first page offered to the browser.
#include <QDir>
#include <QPushButton>
#include <QStandardPaths>

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/progress_listener.h"
#include "platform/path_text.h"
#include "season/season_folder.h"
#include "sheet/session.h"
#include "sheet/site.h"
#include "sheet/writing_places.h"

namespace app {

void Form1::cmdWebPages_Click() {
  if (run_.busy) return;
  if (!season::SeasonFolder(season_folder()).is_season_folder()) {
    return dialogs_.message("Choose a season folder first: its teams' logs become the web pages");
  }
  if (season_folder_vanished()) return;
  // The folder of the last site, else the user's documents (or home) folder, as far as it is there.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const auto start = !last_site_.empty() ? last_site_ : platform::path_of(text(QDir(documents).exists() ? documents : QDir::homePath()));
  const std::string proposed = platform::utf8_of(sheet::nearest_existing_folder(start));
  const auto folder = platform::path_of(dialogs_.choose_folder(proposed, "Folder for the web pages"));
  if (folder.empty()) return;
  if (const std::string why = sheet::site_folder_refusal(folder); !why.empty()) return dialogs_.warning(why);
  const sheet::SiteRequest request{.season_dir = season_folder(),
                                   .teams = {},
                                   .site_dir = folder,
                                   .colours = schemes_.settings,
                                   .remember_in = settings_.state};
  sheet::SiteSummary done;
  run_with_progress([&](ProgressListener& progress) { done = sheet::run_site(request, season_.tables, progress); },
                    [&](const ProgressListener& progress) {
                      last_site_ = folder;
                      show_outcome(sheet::site_written_text(done, folder), notes_of(done.process, progress.left_out), true);
                      if (run_.close || dialogs_.ask("Open the web pages' first page in the web browser?", "Web Pages") != Answer::Yes) return;
                      const std::string index = platform::utf8_of(folder / "index.html");
                      if (!dialogs_.open_in_desktop(index)) {
                        dialogs_.message("No web browser on this computer opens web pages. The first page is " + index);
                      }
                    });
  if (run_.close) return void(close());
  cmdWebPages->setFocus();  // back where the user was, past the boxes that came and went
}

}  // namespace app
