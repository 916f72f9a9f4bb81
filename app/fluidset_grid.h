#pragma once
// The fluidset list's grid: a table with a header row and no row header, whole-row selection, laid
// out in twips; column 3 draws its text at the top left and the kind picture at the right,
// vertically centred. The number column is not part of a selection, so its colours always show.

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <array>

namespace Mervane {

// The item data role that holds the resource number of a cell's picture (0 or none: no picture).
inline constexpr int kPictureRole = Qt::UserRole + 1;
// The roles of a condition cell: its shorter form, where that drops digits the fluidset keeps, and,
// where the cell shows that form, the text with every digit (none otherwise).
inline constexpr int kShorterTextRole = Qt::UserRole + 2;
inline constexpr int kAllDigitsRole = Qt::UserRole + 3;

class KindPictureDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The number column: drawn in its own colours also on the selected row.
class NumberColumnDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class FluidsetGrid final : public QTableWidget {
 public:
  static constexpr int kCols = 7;
  static constexpr int kFluidNameCol = 3;
  static constexpr std::array<const char*, kCols> kHeaders{
      "Nr", "Capacity", "Unit", "Fluid name", "Press inlet", "Press outlet", "Temperature"};
  static constexpr std::array<int, kCols> kWidthsTwips{300, 1200, 1200, 1200, 1200, 1200, 1200};
  static constexpr int kRowHeightTwips = 240;
  static constexpr int kBorderTwips = 85;

  explicit FluidsetGrid(QWidget* parent = nullptr);

  // Lays out rows 1 to nRows (grid rows; the header is row 0) and sizes the grid to its cells.
  void Initialize(int nRows);

  // Gives each column the width its widest text needs in the normal and in the bold font (any row
  // can become the active one), taking it from columns with room to spare so the grid keeps its
  // width; only when no column can spare enough does the grid grow.
  void FitColumnsToContent();
  // Whether the grid lies within its frame's contents.
  bool FitsItsFrame() const;

 private:
  int ContentWidth(int iCol) const;
};

}  // namespace Mervane
