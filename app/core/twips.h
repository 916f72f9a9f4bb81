#pragma once
// Forms are laid out in twips (1440 to the inch), whatever the screen: 15 twips to a pixel at the
// usual 96 dots per inch. Lengths become pixels through the screen's logical DPI, rounded to the
// nearest pixel, halves to the even one.

namespace Mervane {

constexpr double kTwipsPerInch = 1440;

constexpr double TwipsPerPixel(double dLogicalDpi) { return kTwipsPerInch / dLogicalDpi; }
int TwipsToPixels(double dTwips, double dLogicalDpi);
double PixelsToTwips(int lPixels, double dLogicalDpi);

}  // namespace Mervane
