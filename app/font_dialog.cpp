#include "app/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>

#include "app/qt_text.h"

namespace app {

FontDialog::FontDialog(const FontChoice& initial, QWidget* parent) : QDialog(parent) {
  setObjectName("FontDialog");
  setWindowTitle("Font");
  name_ = new QComboBox;
  name_->setObjectName("fontName");
  name_->setEditable(true);
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->addItems(QFontDatabase::families());
  name_->setEditText(qs(initial.name));  // shown as it is, also when it is not installed here
  bold_ = new QCheckBox("&Bold");
  bold_->setObjectName("fontBold");
  bold_->setChecked(initial.bold);
  italic_ = new QCheckBox("&Italic");
  italic_->setObjectName("fontItalic");
  italic_->setChecked(initial.italic);
  size_ = new QDoubleSpinBox;
  size_->setObjectName("fontSize");
  size_->setDecimals(1);
  size_->setSingleStep(0.5);
  size_->setRange(kSmallest, kLargest);
  size_->setValue(std::clamp(initial.size, kSmallest, kLargest));
  // A size the box cannot show comes back as it was unless the user changes it.
  initial_size_ = initial.size;
  shown_size_ = size_->value();
  sample_ = new QLineEdit("AaBbYyZz 0.333");
  sample_->setObjectName("fontSample");
  sample_->setReadOnly(true);
  sample_->setFocusPolicy(Qt::NoFocus);

  auto* style = new QHBoxLayout;
  style->addWidget(bold_);
  style->addWidget(italic_);
  style->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* form = new QFormLayout(this);
  form->addRow("&Font:", name_);
  form->addRow("Style:", style);
  form->addRow("&Size:", size_);
  form->addRow("Sample:", sample_);
  form->addRow(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(name_, &QComboBox::currentTextChanged, this, &FontDialog::show_sample);
  connect(bold_, &QCheckBox::toggled, this, &FontDialog::show_sample);
  connect(italic_, &QCheckBox::toggled, this, &FontDialog::show_sample);
  connect(size_, &QDoubleSpinBox::valueChanged, this, &FontDialog::show_sample);
  show_sample();
}

FontChoice FontDialog::choice() const {
  const double size = size_->value() == shown_size_ ? initial_size_ : size_->value();
  return {text(name_->currentText()), bold_->isChecked(), italic_->isChecked(), size};
}

void FontDialog::show_sample() {
  QFont f(name_->currentText());
  f.setBold(bold_->isChecked());
  f.setItalic(italic_->isChecked());
  f.setPointSizeF(std::min(size_->value(), 48.0));  // a sample, not a poster
  sample_->setFont(f);
}

}  // namespace app
