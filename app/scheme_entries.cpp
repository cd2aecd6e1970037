#include "app/scheme_entries.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/form1.h"
#include "app/qt_text.h"
#include "colours/scheme_list.h"

namespace app {
namespace {

constexpr int kSchemeRole = Qt::UserRole;  // the settings' colours, header first, interior then letters
constexpr int kFontRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

class SchemeEntries : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics fm(option.font);
    const int swatch = fm.height();
    const int width = fm.horizontalAdvance(index.data(kNameRole).toString()) + gap(fm) + static_cast<int>(colour_rows().size()) * (swatch + 4) +
                      gap(fm) + fm.horizontalAdvance(index.data(kFontRole).toString()) + 2 * gap(fm);
    return {width, swatch + 6};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();  // the row's background, selection and focus as the style draws them
    const QWidget* view = option.widget;
    (view ? view->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);

    const QFontMetrics fm(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    painter->setPen(ink);
    QRect r = option.rect.adjusted(gap(fm) / 2, 0, -gap(fm) / 2, 0);
    const QString name = index.data(kNameRole).toString();
    const int name_width = std::min(fm.horizontalAdvance(name), r.width() / 3);
    painter->drawText(QRect(r.left(), r.top(), name_width, r.height()), Qt::AlignVCenter,
                      fm.elidedText(name, Qt::ElideRight, name_width));
    int x = r.left() + name_width + gap(fm);
    const int swatch = fm.height() - 2;
    const QList<QVariant> colours = index.data(kSchemeRole).toList();
    for (int i = 0; i + 1 < colours.size(); i += 2) {
      const QRect box(x, r.center().y() - swatch / 2, swatch, swatch);
      painter->fillRect(box, from_bgr(colours[i].toUInt()));
      painter->fillRect(box.adjusted(swatch / 4, swatch / 2 - 1, -swatch / 4, -swatch / 2 + 2), from_bgr(colours[i + 1].toUInt()));
      painter->setPen(option.palette.color(QPalette::Mid));
      painter->drawRect(box.adjusted(0, 0, -1, -1));
      x += swatch + 4;
    }
    painter->setPen(ink);
    const QRect rest(x + gap(fm) - 4, r.top(), r.right() - x - gap(fm) + 4, r.height());
    painter->drawText(rest, Qt::AlignVCenter, fm.elidedText(index.data(kFontRole).toString(), Qt::ElideRight, rest.width()));
    painter->restore();
  }

 private:
  static int gap(const QFontMetrics& fm) { return fm.averageCharWidth() * 2; }
};

}  // namespace

void show_schemes_by_name(QListWidget* list) {
  list->setItemDelegate(new SchemeEntries(list));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString font_caption(const colours::ColourSettings& s) {
  QString caption = qs(s.font_name) + " " + QString::number(s.font_size);
  if (s.font_bold) caption += " bold";
  if (s.font_italic) caption += " italic";
  return caption;
}

void add_scheme_entry(QListWidget* list, const colours::ColourSettings& scheme) {
  const QString line = qs(colours::scheme_entry(scheme));
  auto* item = new QListWidgetItem(line, list);
  QList<QVariant> colours;
  for (const ColourRow& row : colour_rows()) {
    const auto& pair = scheme.*row.pair;
    colours << QVariant(pair.interior) << QVariant(pair.letters);
  }
  item->setData(kSchemeRole, colours);
  item->setData(kFontRole, font_caption(scheme));
  item->setData(kNameRole, qs(scheme.name));
  item->setData(Qt::AccessibleTextRole, qs(scheme.name) + ", " + font_caption(scheme));
  item->setToolTip(line);
}

}  // namespace app
