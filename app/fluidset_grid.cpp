#include "app/fluidset_grid.h"

#include <QHeaderView>
#include <QPainter>

#include "app/core/twips.h"
#include "app/resource_pictures.h"

namespace Mervane {

void KindPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const int iPicture = index.data(kPictureRole).toInt();
  if (iPicture == 0) return;
  const QPixmap picture = ResourceBitmap(iPicture);
  const QRect cell = option.rect;
  const QPoint place(cell.right() - picture.width() - 1, cell.top() + (cell.height() - picture.height()) / 2);
  painter->drawPixmap(place, picture);
}

void NumberColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem unselected(option);
  unselected.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  QStyledItemDelegate::paint(painter, unselected, index);
}

FluidsetGrid::FluidsetGrid(QWidget* parent) : QTableWidget(parent) {
  setColumnCount(kCols);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setItemDelegateForColumn(0, new NumberColumnDelegate(this));
  setItemDelegateForColumn(kFluidNameCol, new KindPictureDelegate(this));
  // Rows and the header as high as the layout says, whatever the font asks for.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
}

void FluidsetGrid::Initialize(int nRows) {
  const double dpi = logicalDpiY();
  setUpdatesEnabled(false);
  setRowCount(nRows);
  int widthPixels = 0;
  for (int c = 0; c < kCols; ++c) {
    setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kHeaders.at(c))));
    setColumnWidth(c, TwipsToPixels(kWidthsTwips.at(c), dpi));
    widthPixels += columnWidth(c);
  }
  const int rowPixels = TwipsToPixels(kRowHeightTwips, dpi);
  horizontalHeader()->setFixedHeight(rowPixels);
  int heightPixels = rowPixels;
  for (int r = 0; r < nRows; ++r) {
    setRowHeight(r, rowPixels);
    heightPixels += rowPixels;
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setTextAlignment(Qt::AlignCenter);
    number->setFlags(Qt::ItemIsEnabled);
    number->setBackground(palette().button());
    number->setForeground(palette().buttonText());
    setItem(r, 0, number);
    for (int c = 1; c < kCols; ++c) {
      auto* cell = new QTableWidgetItem();
      cell->setTextAlignment(c == kFluidNameCol ? Qt::AlignLeft | Qt::AlignTop
                                                : Qt::AlignLeft | Qt::AlignVCenter);
      setItem(r, c, cell);
    }
  }
  const int border = TwipsToPixels(kBorderTwips, dpi);
  setFixedSize(widthPixels + border, heightPixels + border);
  setUpdatesEnabled(true);
}

}  // namespace Mervane
