#pragma once
// The status line at the foot of the window: one line, cut short with "..."
// when the window is too narrow for it (however long the message, it never
// widens the window), the whole message in its tooltip.
#include <QLabel>
#include <QString>

namespace app {

class StatusLine : public QLabel {
 public:
  // Shows message, cut to the width there is.
  void show_message(const QString& message);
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
