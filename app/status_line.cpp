#include "app/status_line.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace app {

void StatusLine::show_message(const QString& message) {
  message_ = message;
  setToolTip(message);
  fit();
}

void StatusLine::fit() { setText(fontMetrics().elidedText(message_, Qt::ElideRight, contentsRect().width())); }

// Its width is what the layout gives it, never what the message would take.
QSize StatusLine::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize StatusLine::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void StatusLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

}  // namespace app
