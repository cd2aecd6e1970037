#include "app/cut_entries.h"

#include <QHelpEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace app {
namespace {

class CutEntries : public QStyledItemDelegate {
 public:
  explicit CutEntries(QListView* list) : QStyledItemDelegate(list), list_(list) {}

  // As wide as the list at most: the text is cut there.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    hint.setWidth(std::min(hint.width(), list_->viewport()->width()));
    return hint;
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QSize whole = QStyledItemDelegate::sizeHint(option, index);
    if (whole.width() <= view->visualRect(index).width()) {
      QToolTip::hideText();
      return true;
    }
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), view->visualRect(index));
    return true;
  }

 private:
  QListView* list_;
};

}  // namespace

void show_cut_entries_whole(QListView* list) {
  list->setItemDelegate(new CutEntries(list));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideRight);
  list->setResizeMode(QListView::Adjust);  // entries are laid out again as the list's width changes
}

}  // namespace app
