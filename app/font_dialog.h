#pragma once
// The font dialog: a font name (any name, installed or not, kept as it
// stands until the user changes it), bold, italic and a size in half points.
// What the user leaves alone comes back exactly as it went in.
#include <QDialog>

#include "app/dialogs.h"
#include "colours/colour_settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace app {

class FontDialog : public QDialog {
  Q_OBJECT
 public:
  // The sizes a sheet can take.
  static constexpr double kSmallest = colours::kSmallestFontSize;
  static constexpr double kLargest = colours::kLargestFontSize;

  FontDialog(const FontChoice& initial, QWidget* parent);

  // What the dialog holds now.
  FontChoice choice() const;

 private:
  void show_sample();

  QComboBox* name_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QDoubleSpinBox* size_ = nullptr;
  QLineEdit* sample_ = nullptr;
  double initial_size_ = 8, shown_size_ = 8;
};

}  // namespace app
