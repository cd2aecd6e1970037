// The window's controls, their captions and object names, the three-column
// layout, and the wiring of their notifications to the handlers.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QStyle>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/cut_entries.h"
#include "app/dialogs.h"
#include "app/folder_pickers.h"
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/scheme_entries.h"

namespace app {
namespace {

template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// A sample box: shows colours and a font, takes no typing and no focus.
QLineEdit* sample_box(const char* text, const char* name) {
  auto* box = named(new QLineEdit(text), name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// One of the three columns: its share of the window's width is its stretch.
QWidget* column(QLayout* contents, int stretch, const char* name) {
  auto* box = named(new QWidget, name);
  contents->setContentsMargins(0, 0, 0, 0);
  box->setLayout(contents);
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHorizontalStretch(stretch);
  box->setSizePolicy(policy);
  return box;
}

}  // namespace

QListWidgetItem* selected_entry(const QListWidget* list) {
  const auto items = list->selectedItems();
  return items.isEmpty() ? nullptr : items.front();
}

int whole_text_width(const QLineEdit* box) {
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const QMargins margins = box->textMargins();
  return box->fontMetrics().horizontalAdvance(box->text()) + 2 * frame + margins.left() + margins.right() + 2 * 2 + 2;
}

const std::array<ColourRow, 5>& colour_rows() {
  using colours::ColourSettings;
  static const std::array<ColourRow, 5> rows = {{
      {"Label4", "Headers", "cmdHdrColor", "cmdHdrLetters", "txtBckgrnd", &ColourSettings::header},
      {"Label5", "Game Log", "cmdLogColor", "cmdLogLetters", "txtLogColor", &ColourSettings::log},
      {"Label6", "Home Away", "cmdHmAwColor", "cmdHmAwLetters", "txtHmAwColor", &ColourSettings::home_away},
      {"Label7", "Month", "cmdMnthColor", "cmdMnthLetters", "txtMnthColor", &ColourSettings::month},
      {"Label8", "Opponent", "cmdOppColor", "cmdOppLetters", "txtOppColor", &ColourSettings::opponent},
  }};
  return rows;
}

Form1::Form1(Dialogs& dialogs, std::filesystem::path work_dir, QWidget* parent)
    : Form1(dialogs, work_dir, sheet::portable_settings(work_dir), parent) {}

Form1::Form1(Dialogs& dialogs, std::filesystem::path work_dir, sheet::SettingsFolders settings, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), work_dir_(std::move(work_dir)), settings_(std::move(settings)) {
  build();
  // The pickers start at the working folder, without raising their handlers.
  const QString here = qs(work_dir_);
  Drive1->set_drive_of(here);
  Dir1->set_path(here);
  File1->set_path(Dir1->path());
  connect_handlers();
}

void Form1::build() {
  setObjectName("Form1");
  setWindowTitle("Talvex Game Log - 7/2/2012");

  auto* left = new QVBoxLayout;
  Label1 = named(new QLabel("XQR Season Path"), "Label1");
  Drive1 = named(new DriveList, "Drive1");
  Drive1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);  // a long volume name is cut, not the window widened
  Drive1->setMinimumContentsLength(12);
  Dir1 = named(new FolderList, "Dir1");
  File1 = named(new FileList, "File1");
  chkSStype = named(new QCheckBox("Existing Workbook"), "chkSStype");
  cmdOpenSS = named(new QPushButton("SpreadSheet Name"), "cmdOpenSS");
  chkCharts = named(new QCheckBox("Charts"), "chkCharts");
  left->addWidget(Label1);
  left->addWidget(Drive1);
  left->addWidget(Dir1, 3);
  left->addWidget(File1, 2);
  lblWorkbook = named(new CutLabel, "lblWorkbook");
  lblWorkbook->show_message("No workbook chosen");
  left->addWidget(chkSStype);
  left->addWidget(cmdOpenSS);
  left->addWidget(lblWorkbook);
  cmdWebPages = named(new QPushButton("Web Pages…"), "cmdWebPages");
  cmdWebPages->setToolTip("The season's game logs as web pages in a folder, for a browser or a web site");
  auto* charts_row = new QHBoxLayout;
  charts_row->addWidget(chkCharts);
  charts_row->addWidget(cmdWebPages);
  left->addLayout(charts_row);

  auto* middle = new QVBoxLayout;
  Label9 = named(new QLabel("Label9"), "Label9");
  Label9->setWordWrap(true);  // a long scheme name takes lines, not width
  chkFont = named(new QCheckBox("Check1"), "chkFont");
  Label3 = named(new QLabel("Change Font Type or Size"), "Label3");
  txtFont = sample_box("Sample", "txtFont");
  middle->addWidget(Label9);
  auto* font_row = new QHBoxLayout;
  font_row->addWidget(chkFont);
  font_row->addWidget(Label3, 1);
  font_row->addWidget(txtFont, 1);
  middle->addLayout(font_row);
  auto* grid = new QGridLayout;
  int r = 0;
  for (const ColourRow& row : colour_rows()) {
    grid->addWidget(named(new QLabel(row.label), row.label_name), r, 0);
    auto* colour = named(new QPushButton("Color"), row.colour_button);
    auto* letters = named(new QPushButton("Text"), row.letters_button);
    grid->addWidget(colour, r, 1);
    grid->addWidget(letters, r, 2);
    auto* sample = sample_box("TEXT", row.sample);
    sample->setMinimumWidth(whole_text_width(sample));
    grid->addWidget(sample, r, 3);
    connect(colour, &QPushButton::clicked, this, [this, &row] { colour_click(row, false); });
    connect(letters, &QPushButton::clicked, this, [this, &row] { colour_click(row, true); });
    ++r;
  }
  grid->setColumnStretch(3, 1);
  middle->addLayout(grid);
  cmdSaveColors = named(new QPushButton("Save Color Scheme"), "cmdSaveColors");
  List2 = named(new QListWidget, "List2");
  Label10 = named(new QLabel("Double Click a color scheme to delete it"), "Label10");
  Label10->setWordWrap(true);
  cmdProcess = named(new QPushButton("&PROCESS"), "cmdProcess");
  middle->addWidget(cmdSaveColors);
  middle->addWidget(List2, 1);
  middle->addWidget(Label10);
  middle->addWidget(cmdProcess);

  auto* right = new QVBoxLayout;
  List1 = named(new QListWidget, "List1");
  chkSelect = named(new QCheckBox, "chkSelect");
  Label2 = named(new QLabel, "Label2");
  Label2->setWordWrap(true);
  cmdExit = named(new QPushButton("E&XIT"), "cmdExit");
  right->addWidget(List1, 1);
  auto* select_row = new QHBoxLayout;
  select_row->addWidget(chkSelect);
  select_row->addWidget(Label2, 1);
  right->addLayout(select_row);
  right->addWidget(cmdExit);

  // The three columns share the width 3 : 4 : 4 at every size.
  auto* columns = new QHBoxLayout;
  columns_ = {column(left, 3, "leftColumn"), column(middle, 4, "middleColumn"), column(right, 4, "rightColumn")};
  for (QWidget* c : columns_) columns->addWidget(c);

  // The status line: PROCESS's progress and what it did.
  auto* status = new QHBoxLayout;
  lblStatus = named(new CutLabel, "lblStatus");
  lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  prgProcess = named(new QProgressBar, "prgProcess");
  prgProcess->setVisible(false);
  cmdCancel = named(new QPushButton("Cancel"), "cmdCancel");
  cmdCancel->setToolTip("Stop this run; nothing is written (Escape)");
  cmdCancel->setVisible(false);
  cmdShowWorkbook = named(new QPushButton("Show Workbook"), "cmdShowWorkbook");
  cmdShowWorkbook->setEnabled(false);
  status->addWidget(lblStatus, 1);
  status->addWidget(prgProcess);
  status->addWidget(cmdCancel);
  status->addWidget(cmdShowWorkbook);

  // The columns scroll where the screen is smaller than they need; the
  // status line stays in view.
  content_ = named(new QWidget, "content");
  content_->setLayout(columns);
  columns->setContentsMargins(0, 0, 0, 0);
  scroller_ = named(new QScrollArea, "scroller");
  scroller_->setWidget(content_);
  scroller_->setWidgetResizable(true);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls it holds
  auto* whole = new QVBoxLayout(this);
  whole->addWidget(scroller_, 1);
  whole->addLayout(status);
  set_tab_order();
  List1->installEventFilter(this);
  List2->installEventFilter(this);
  List2->viewport()->installEventFilter(this);
  for (QListWidget* list : {static_cast<QListWidget*>(List1), static_cast<QListWidget*>(Dir1), static_cast<QListWidget*>(File1)}) {
    show_cut_entries_whole(list);
  }
  show_schemes_by_name(List2);
  keep_proportions();
  resize(900, 560);
}

// Tab goes down the left column, then the middle, then the right.
void Form1::set_tab_order() {
  std::vector<QWidget*> order{Drive1, Dir1, File1, chkSStype, cmdOpenSS, chkCharts, cmdWebPages, chkFont};
  for (const ColourRow& row : colour_rows()) {
    order.push_back(findChild<QPushButton*>(row.colour_button));
    order.push_back(findChild<QPushButton*>(row.letters_button));
  }
  order.insert(order.end(), {cmdSaveColors, List2, cmdProcess, List1, chkSelect, cmdExit, cmdCancel, cmdShowWorkbook});
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The narrowest window whose columns, each at its share of the width, all
// have room for what they hold.
void Form1::keep_proportions() {
  int total = 0;
  for (const QWidget* c : columns_) total += c->sizePolicy().horizontalStretch();
  int width = 0;
  for (const QWidget* c : columns_) {
    const int stretch = c->sizePolicy().horizontalStretch();
    width = std::max(width, (c->minimumSizeHint().width() * total + stretch - 1) / stretch);
  }
  const int spacing = content_->layout()->spacing();
  content_->setMinimumWidth(width + spacing * (static_cast<int>(columns_.size()) - 1));
  fit_screen();
}

// The window needs room for all its columns, but never more than the
// screen has: there the columns scroll.
void Form1::fit_screen() {
  QSize content = content_->minimumSizeHint().expandedTo(content_->minimumSize());
  // Its labels wrap: at its narrowest it is at its tallest.
  content.setHeight(std::max(content.height(), content_->heightForWidth(content.width())));
  QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QScreen* s = screen()) {
    const QMargins m = layout()->contentsMargins();
    const QSize decoration = frame_size() - size();
    const int status = layout()->itemAt(1)->minimumSize().height() + layout()->spacing();
    room = s->availableGeometry().size() - decoration - QSize(m.left() + m.right(), m.top() + m.bottom() + status);
  }
  scroller_->setMinimumSize(content.boundedTo(room));
}

// Shown, and again once the window manager has framed it: within the screen.
void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  keep_on_screen();
  QTimer::singleShot(0, this, &Form1::keep_on_screen);
}

void Form1::keep_on_screen() {
  fit_screen();
  const QScreen* s = screen();
  if (!s) return;
  const QRect area = s->availableGeometry();
  resize(size().boundedTo(area.size() - (frame_size() - size())));
  if (!area.contains(QRect(frameGeometry().topLeft(), frame_size()))) move(area.topLeft());
}

// The window with the window manager's frame; until it has one, with a frame
// as large as a title bar and borders usually are.
QSize Form1::frame_size() const {
  const QSize framed = frameGeometry().size();
  if (framed != size()) return framed;
  const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  return size() + QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * border);
}

// Return on a team opens its roster, as a double click does; Delete on a
// scheme offers to delete it. A press on the scheme list starts afresh what
// a double click's No undoes.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List2->viewport() && event->type() == QEvent::MouseButtonPress) schemes_.press_replaced.reset();
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == List1 && (key == Qt::Key_Return || key == Qt::Key_Enter) && List1->currentItem()) {
    List1->currentItem()->setSelected(true);
    List1_DblClick();
    return true;
  }
  if (watched == List2 && key == Qt::Key_Delete && selected_entry(List2)) {
    schemes_.press_replaced.reset();  // the key put nothing in force
    List2_DblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::connect_handlers() {
  connect(Drive1, &DriveList::changed, this, &Form1::Drive1_Change);
  connect(Dir1, &FolderList::changed, this, &Form1::Dir1_Change);
  connect(chkSelect, &QCheckBox::toggled, this, &Form1::chkSelect_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, &Form1::List1_DblClick);
  connect(chkSStype, &QCheckBox::toggled, this, &Form1::chkSStype_Click);
  connect(cmdOpenSS, &QPushButton::clicked, this, &Form1::cmdOpenSS_Click);
  connect(cmdProcess, &QPushButton::clicked, this, &Form1::cmdProcess_Click);
  connect(cmdExit, &QPushButton::clicked, this, &Form1::cmdExit_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &Form1::cmdCancel_Click);
  connect(List2, &QListWidget::itemSelectionChanged, this, &Form1::List2_Click);
  connect(List2, &QListWidget::itemClicked, this, &Form1::List2_Click);
  connect(List2, &QListWidget::itemDoubleClicked, this, &Form1::List2_DblClick);
  connect(cmdSaveColors, &QPushButton::clicked, this, &Form1::cmdSaveColors_Click);
  connect(chkFont, &QCheckBox::clicked, this, &Form1::chkFont_Click);
  connect(chkCharts, &QCheckBox::clicked, this, &Form1::chkCharts_Click);
  connect(cmdWebPages, &QPushButton::clicked, this, &Form1::cmdWebPages_Click);
  connect(cmdShowWorkbook, &QPushButton::clicked, this, &Form1::cmdShowWorkbook_Click);
}

}  // namespace app
