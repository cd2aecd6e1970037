// The colour schemes (list, save, delete) and the colour and font pickers.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

#include <cstring>

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/scheme_entries.h"
#include "colours/scheme_file.h"
#include "colours/scheme_list.h"

namespace app {
namespace {

void paint(QLineEdit* box, uint32_t background, uint32_t letters) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, from_bgr(background));
  p.setColor(QPalette::Text, from_bgr(letters));
  box->setPalette(p);
}

QFont sheet_font(const colours::ColourSettings& s, const QFont& base) {
  QFont f = base;
  f.setFamily(qs(s.font_name));
  f.setBold(s.font_bold);
  f.setItalic(s.font_italic);
  f.setPointSizeF(static_cast<float>(s.font_size));
  return f;
}

}  // namespace

void Form1::load_schemes() {
  try {
    const auto file = colours::load_scheme_file(settings_.schemes);
    for (const auto& s : file.schemes) add_scheme_entry(List2, s);
    if (!file.schemes.empty()) schemes_.settings = file.schemes.back();
    report_unreadable_lines(file.problems);
  } catch (const std::exception& e) {
    // The window starts with the default scheme.
    lblStatus->show_message(qs(std::string(e.what())));
  }
  show_settings();
}

void Form1::show_settings() {
  const auto& s = schemes_.settings;
  for (const ColourRow& row : colour_rows()) {
    const auto& pair = s.*row.pair;
    paint(findChild<QLineEdit*>(row.sample), pair.interior, pair.letters);
  }
  show_font(s);
}

// The font sample in the sheet font, wide enough to show it whole.
void Form1::show_font(const colours::ColourSettings& s) {
  txtFont->setFont(sheet_font(s, txtFont->font()));
  txtFont->setMinimumWidth(whole_text_width(txtFont));
  keep_proportions();
}

void Form1::show_scheme_name() { Label9->setText(qs("Loaded Scheme is " + schemes_.settings.name)); }

void Form1::List2_Click() {
  if (schemes_.busy) return;
  const QListWidgetItem* item = selected_entry(List2);
  if (!item) return;
  const auto parsed = colours::parse_scheme_entry(text(item->text()));
  if (!parsed) return;  // not a whole entry: the settings in force stay
  if (!(*parsed == schemes_.settings)) schemes_.press_replaced = schemes_.settings;
  put_in_force(*parsed);
}

// The settings in force, shown; the sample boxes take the scheme's font name too.
void Form1::put_in_force(const colours::ColourSettings& scheme) {
  schemes_.settings = scheme;
  show_settings();
  for (const ColourRow& row : colour_rows()) {
    auto* box = findChild<QLineEdit*>(row.sample);
    QFont f = box->font();
    f.setFamily(qs(scheme.font_name));
    box->setFont(f);
  }
  show_scheme_name();
  update();
}

void Form1::cmdSaveColors_Click() {
  const auto answer = dialogs_.input("Name Color Scheme", "Color Scheme Save", "X");
  if (!answer) return;  // Cancel saves nothing
  const std::string& name = *answer;
  if (name.empty()) return dialogs_.warning("A scheme needs a name; the scheme was not saved");
  if (const auto why = colours::unfit_name(name); !why.empty()) {
    return dialogs_.warning("A scheme name cannot hold " + why + "; the scheme was not saved");
  }
  colours::ColourSettings scheme = schemes_.settings;
  scheme.name = name;
  try {
    colours::append_scheme(settings_.schemes, scheme);
  } catch (const std::exception& e) {
    return report_scheme_error(e);
  }
  schemes_.settings = scheme;
  add_scheme_entry(List2, scheme);
  show_settings();
  show_scheme_name();
}

// Yes deletes the scheme, from the file first; No and Cancel leave the list,
// the file and the scheme in force as they were.
void Form1::List2_DblClick() {
  QListWidgetItem* item = selected_entry(List2);
  if (!item) return;
  const std::string name = colours::entry_name(text(item->text()));
  if (dialogs_.ask("Delete this color scheme " + name + "?", "Delete Color") != Answer::Yes) {
    return undo_press_of_double_click();
  }
  const int row = List2->row(item);
  QListWidgetItem* taken = List2->takeItem(row);
  if (Save_Color_Schemes()) {
    delete taken;
  } else {
    List2->insertItem(row, taken);  // the file still holds it
    List2->setCurrentItem(taken);
  }
}

// When the double click's first press put its scheme in force, the scheme
// in force before it is put back, and its entry, if the list has one, selected.
void Form1::undo_press_of_double_click() {
  if (!schemes_.press_replaced) return;
  const colours::ColourSettings before = *schemes_.press_replaced;
  schemes_.press_replaced.reset();
  schemes_.busy = true;  // the selection follows; the settings are put in force below
  List2->clearSelection();
  for (int i = 0; i < List2->count(); ++i) {
    if (colours::parse_scheme_entry(text(List2->item(i)->text())) == before) {
      List2->setCurrentRow(i);
      break;
    }
  }
  schemes_.busy = false;
  put_in_force(before);
}

bool Form1::Save_Color_Schemes() {
  schemes_.busy = true;
  std::vector<colours::ColourSettings> schemes;
  for (int i = 0; i < List2->count(); ++i) {
    List2->setCurrentRow(i);
    if (auto s = colours::parse_scheme_entry(text(List2->item(i)->text()))) schemes.push_back(std::move(*s));
  }
  bool rewritten = true;
  try {
    colours::rewrite_schemes(settings_.schemes, schemes);
  } catch (const std::exception& e) {
    report_scheme_error(e);
    rewritten = false;
  }
  schemes_.busy = false;
  if (rewritten) List2_Click();
  return rewritten;
}

// Lines of the scheme file that could not be read are named once, in the status line.
void Form1::report_unreadable_lines(const std::vector<colours::SchemeProblem>& problems) {
  if (problems.empty()) return;
  std::string line = colours::kSchemeFileName;
  for (size_t i = 0; i < problems.size(); ++i) {
    line += (i ? "; line " : ": line ") + std::to_string(problems[i].line) + " could not be read (" + problems[i].problem + ")";
  }
  lblStatus->show_message(qs(line + (problems.size() == 1 ? "; that scheme is" : "; those schemes are") + " not in the list"));
}

// Said once, in one box: the file and the cause; the colours in force stay.
void Form1::report_scheme_error(const std::exception& e) {
  dialogs_.error(std::string("COLOR ERROR ENCOUNTERED ") + colours::kSchemeFileName + ": " + e.what());
}

void Form1::colour_click(const ColourRow& row, bool letters) {
  auto& pair = schemes_.settings.*row.pair;
  uint32_t& setting = letters ? pair.letters : pair.interior;
  const auto chosen = dialogs_.colour(setting);
  if (!chosen) return;  // closed without a choice: nothing changes
  setting = *chosen;
  paint(findChild<QLineEdit*>(row.sample), pair.interior, pair.letters);
}

void Form1::chkFont_Click() {
  auto& s = schemes_.settings;
  const auto chosen = dialogs_.font({s.font_name, s.font_bold, s.font_italic, s.font_size});
  if (!chosen) return;  // closed without a choice: nothing changes
  if (const auto why = colours::unfit_name(chosen->name); !why.empty()) {
    return dialogs_.warning("A font name cannot hold " + why + "; the font was not changed");
  }
  const double size = static_cast<float>(chosen->size);  // taken in single precision
  if (chosen->name.empty() || !colours::sheet_takes_font_size(size)) {
    s.font_name = "Arial";  // a font the sheets cannot take falls back to Arial 8, plain
    s.font_bold = false;
    s.font_italic = false;
    s.font_size = 8;
    return;
  }
  s.font_name = chosen->name;
  s.font_bold = chosen->bold;
  s.font_italic = chosen->italic;
  s.font_size = size;
  show_font(s);
}

}  // namespace app
