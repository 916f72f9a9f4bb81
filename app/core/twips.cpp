#include "app/core/twips.h"

#include "automation/conversions.h"

namespace Mervane {

int TwipsToPixels(double dTwips, double dLogicalDpi) {
  return static_cast<int>(automation::RoundHalfEven(dTwips / TwipsPerPixel(dLogicalDpi)));
}

double PixelsToTwips(int lPixels, double dLogicalDpi) { return lPixels * TwipsPerPixel(dLogicalDpi); }

}  // namespace Mervane
