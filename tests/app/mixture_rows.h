#pragma once
// Fills a row of the mixture editor as the user does: the fraction typed, then the fluid picked
// from the row's list.

#include <QComboBox>
#include <QLineEdit>

#include "app/frm_edit_mix.h"

namespace Mervane::testing {

inline void FillMixtureRow(frmEditMix& dialog, int iRow, const char* sFraction, const char* sFluid) {
  dialog.FractionBox(iRow)->setText(sFraction);
  dialog.FluidList(iRow)->setCurrentIndex(dialog.FluidList(iRow)->findText(sFluid));
}

}  // namespace Mervane::testing
