// The range gauges with the limit lines over them, placed in twips as the fluidset editor places
// them: the gauge draws red, dark blue and red sections, and the lines placed by the range marks
// stand at the gauge positions of the two limits.
#include "app/linear_gauge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/core/capacity_range_marks.h"
#include "app/core/twips.h"
#include "app/range_lines_overlay.h"
#include "tests/app/range_line_pixels.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

// Our gauge maps its scale onto its whole width, so the marks need no margins.
constexpr RangeMarkMargins kGaugeMargins{0, 0, 0, 0};

TEST(LinearGaugeTest, TheSectionsAreColouredAndTheLinesStandAtTheLimits) {
  QWidget form;
  form.resize(900, 260);
  const double dpi = form.logicalDpiY();
  const auto px = [dpi](double twips) { return TwipsToPixels(twips, dpi); };
  LinearGauge sensor(&form);
  LinearGauge valve(&form);
  sensor.setGeometry(px(6000) - px(5600), px(960) - px(900), px(5415), px(135));
  valve.setGeometry(sensor.x(), px(1560) - px(900), px(5415), px(135));
  for (LinearGauge* gauge : {&sensor, &valve}) gauge->SetScale(0, 12);
  sensor.SetRange(2, 11);
  valve.SetRange(0.5, 10);
  RangeLinesOverlay lines(&form);
  lines.setGeometry(0, sensor.y(), form.width(), px(2700) - px(960));
  lines.raise();

  const RangeGauge gauge{PixelsToTwips(sensor.x(), dpi), PixelsToTwips(sensor.width(), dpi), 0, 12};
  const auto marks = PlaceRangeMarks(0.5, 10, gauge, 975, kGaugeMargins);
  ASSERT_TRUE(marks);
  lines.SetLines(px(marks->dLineMinTwips), px(marks->dLineMaxTwips));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QImage shot = form.grab().toImage();
  EXPECT_TRUE(shot.save(QString::fromStdString((testing::ScreenshotFolder() / "range_gauges.png").string())));

  const int yValve = valve.y() + 1;
  EXPECT_EQ(shot.pixel(sensor.x() + 2, sensor.y() + 1), LinearGauge::kOutsideRange)
      << "below the sensor range";
  EXPECT_EQ(shot.pixel(sensor.x() + sensor.width() / 2, sensor.y() + 1), LinearGauge::kRange);
  EXPECT_EQ(shot.pixel(sensor.x() + sensor.width() - 2, sensor.y() + 1), LinearGauge::kOutsideRange);
  EXPECT_EQ(shot.pixel(valve.x() + valve.width() / 2, yValve), LinearGauge::kRange);

  // Between the gauges only the lines are drawn; they stand where the gauge shows the limits.
  const int yBetween = (sensor.geometry().bottom() + valve.y()) / 2;
  const QRgb shadow = form.palette().color(QPalette::Dark).rgb();
  for (const double dLimit : {0.5, 10.0}) {
    const int xOnGauge = sensor.x() + static_cast<int>(std::lround(sensor.ScaleX(dLimit)));
    const int xFound = testing::LineNear(shot, xOnGauge, yBetween, shadow);
    EXPECT_NE(xFound, -1) << "no line near " << dLimit;
    EXPECT_LE(std::abs(xFound - xOnGauge), 1) << dLimit;
  }
  lines.SetLines(std::nullopt, std::nullopt);
  const QImage hidden = form.grab().toImage();
  for (int x = 0; x < form.width(); ++x)
    ASSERT_NE(hidden.pixel(x, yBetween), shadow) << "hidden lines, x " << x;
}

}  // namespace
}  // namespace Mervane
