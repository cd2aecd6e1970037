#include "app/cut_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace app {

void CutLabel::show_message(const QString& message, const QString& whole) {
  message_ = message;
  setToolTip(whole.isEmpty() ? message : whole);
  fit();
}

void CutLabel::fit() { setText(fontMetrics().elidedText(message_, Qt::ElideRight, contentsRect().width())); }

// Its width is what the layout gives it, never what the message would take.
QSize CutLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }
QSize CutLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void CutLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

}  // namespace app
