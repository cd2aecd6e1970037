#pragma once
// A one-line label cut short with "..." when it is too narrow for its text
// (however long the text, it never widens the window), with the whole text,
// or what it stands for, in its tooltip: the status line, the workbook in force.
#include <QLabel>
#include <QString>

namespace app {

class CutLabel : public QLabel {
 public:
  // Shows message, cut to the width there is; the tooltip is whole, or the
  // message itself when whole is empty.
  void show_message(const QString& message, const QString& whole = {});
  // The whole message shown last.
  const QString& message() const { return message_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  QString message_;
};

}  // namespace app
