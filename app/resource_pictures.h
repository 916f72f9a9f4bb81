#pragma once
// The program's pictures by resource number, drawn for this program: the window icon 101
// (32 x 32 and 16 x 16), the banner 101 (553 x 50) and the fluidset kinds 103 to 105 (22 x 14:
// 104 the logo mark, 105 an instrument symbol, 103 both side by side).

#include <QIcon>
#include <QPixmap>

namespace Mervane {

inline constexpr int kIconProgram = 101;
inline constexpr int kBitmapBanner = 101;
// The fluidset editor's banner (801 x 50).
inline constexpr int kBitmapEditorBanner = 102;

QIcon ResourceIcon(int iResource);
// An empty picture for a number without one.
QPixmap ResourceBitmap(int iResource);

}  // namespace Mervane
