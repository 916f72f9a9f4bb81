#pragma once
// The main window's fluidset list as a user sees and uses it: a row clicked, the row shown bold as
// the active fluidset, and whether any row names a fluid.

#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <vector>

#include "app/frm_main.h"

namespace Mervane::testing {

inline QTableWidget& FluidsetGrid(frmMain& window) {
  return *window.findChild<QTableWidget*>("grdFluidsets");
}

inline void SelectFluidsetRow(frmMain& window, std::int32_t lSlot) {
  QTableWidget& grid = FluidsetGrid(window);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(lSlot, 1)).center());
}

// The rows the list shows in bold, as the active fluidset, counted from 0.
inline std::vector<int> BoldRows(frmMain& window) {
  std::vector<int> aiRows;
  QTableWidget& grid = FluidsetGrid(window);
  for (int r = 0; r < grid.rowCount(); ++r) {
    if (grid.item(r, 1) != nullptr && grid.item(r, 1)->font().bold()) aiRows.push_back(r);
  }
  return aiRows;
}

// Whether any row of the list names a fluid.
inline bool AnyFluidShown(frmMain& window) {
  QTableWidget& grid = FluidsetGrid(window);
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 1; c < grid.columnCount(); ++c) {
      if (grid.item(r, c) != nullptr && !grid.item(r, c)->text().isEmpty()) return true;
    }
  }
  return false;
}

}  // namespace Mervane::testing
