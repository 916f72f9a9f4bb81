/*
 * Builds a fixed-size, read-only table whose rows and columns are set from twips measures and then
 * fitted to their texts. Initialize must run first, because it creates the items that callers fill
 * with text and picture numbers. FitColumnsToContent then measures those items through
 * ContentWidth and moves width between columns. The picture delegate and ContentWidth read the
 * same item role, so the space reserved matches what is painted.
 */
#include "app/fluidset_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
  // The picture ends two pixels short of the cell's right edge, since right() is itself the last
  // pixel of the cell; ContentWidth adds the same two pixels. In a cell 16 high, a picture 12 high
  // starts 2 below the top.
  const QPoint place(cell.right() - picture.width() - 1, cell.top() + (cell.height() - picture.height()) / 2);
  painter->drawPixmap(place, picture);
}

void NumberColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The option is const, so the state is changed in a copy. Without the selected and focus flags
  // the base class paints the item's own background and text colours.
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
  // The view does not take ownership of a column delegate; the grid as parent is what deletes it.
  setItemDelegateForColumn(0, new NumberColumnDelegate(this));
  setItemDelegateForColumn(kFluidNameCol, new KindPictureDelegate(this));
  // Rows and the header as high as the layout says, whatever the font asks for.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
}

// Can be called again: setItem deletes the item it replaces, so earlier texts and picture numbers
// are lost and the cells start empty.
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

// Measures texts in both weights, because a row may turn bold later without the columns being
// fitted again. Empty cells are skipped, so an empty column needs no more than its header.
int FluidsetGrid::ContentWidth(int iCol) const {
  // The item view leaves a margin on either side of a cell's text, and the grid line takes one.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
  const auto textWidth = [](const QString& text, QFont font) {
    const int normal = QFontMetrics(font).horizontalAdvance(text);
    font.setBold(true);
    return std::max(normal, QFontMetrics(font).horizontalAdvance(text));
  };
  const QTableWidgetItem* header = horizontalHeaderItem(iCol);
  int widest = header == nullptr ? 0 : QFontMetrics(font()).horizontalAdvance(header->text()) + margins;
  for (int r = 0; r < rowCount(); ++r) {
    const QTableWidgetItem* cell = item(r, iCol);
    if (cell == nullptr || cell->text().isEmpty()) continue;
    int width = textWidth(cell->text(), font());
    // The kind picture lies at the cell's right, beside the text.
    if (const int iPicture = cell->data(kPictureRole).toInt(); iPicture != 0)
      width += ResourceBitmap(iPicture).width() + 2;
    widest = std::max(widest, width + margins);
  }
  return widest;
}

void FluidsetGrid::FitColumnsToContent() {
  const double dpi = logicalDpiY();
  // Starts from the layout's widths, not the current ones, so repeated calls do not build on an
  // earlier fit.
  std::array<int, kCols> widths{};
  std::array<int, kCols> needed{};
  int shortfall = 0;
  int spare = 0;
  for (int c = 0; c < kCols; ++c) {
    widths.at(c) = TwipsToPixels(kWidthsTwips.at(c), dpi);
    needed.at(c) = ContentWidth(c);
    shortfall += std::max(0, needed.at(c) - widths.at(c));
    spare += std::max(0, widths.at(c) - needed.at(c));
  }
  // Each column with room gives up its share of the shortfall, never more than its room.
  const int taken = std::min(shortfall, spare);
  int given = 0;
  int gridWidth = 0;
  for (int c = 0; c < kCols; ++c) {
    const int room = std::max(0, widths.at(c) - needed.at(c));
    // Rounded up, so that the shares together reach the amount taken; the next line cuts the last
    // ones to what is still open. With rooms of 10 and 20 and a shortfall of 7, the shares are 3
    // and 5, and the second is cut to 4. A column without room gives 0.
    const int share = spare == 0 ? 0 : std::min(room, (room * taken + spare - 1) / spare);
    const int shareLeft = std::min(share, taken - given);
    given += shareLeft;
    widths.at(c) = std::max(widths.at(c), needed.at(c)) - shareLeft;
    setColumnWidth(c, widths.at(c));
    gridWidth += widths.at(c);
  }
  setFixedWidth(gridWidth + TwipsToPixels(kBorderTwips, dpi));
}

// Compares the right edges alone, both in the parent's coordinates; a grid without a parent counts
// as fitting.
bool FluidsetGrid::FitsItsFrame() const {
  return parentWidget() == nullptr || geometry().right() <= parentWidget()->contentsRect().right();
}

}  // namespace Mervane
