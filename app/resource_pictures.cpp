#include "app/resource_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/core/fluidset_list_rules.h"

namespace Mervane {

namespace {

const QColor kBrandBlue(0, 74, 135);
const QColor kBrandTeal(0, 150, 170);

// The logo mark: a blue rounded square holding a white wave, the flow through the instrument.
void DrawLogoMark(QPainter& painter, const QRectF& box) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBrandBlue);
  painter.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);
  QPainterPath wave;
  const double y = box.center().y();
  const double a = box.height() * 0.22;
  wave.moveTo(box.left() + box.width() * 0.15, y);
  wave.cubicTo(box.left() + box.width() * 0.35, y - 2 * a, box.left() + box.width() * 0.65, y + 2 * a,
               box.right() - box.width() * 0.15, y);
  painter.setPen(QPen(Qt::white, std::max(1.0, box.height() * 0.14), Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(wave);
}

// The instrument symbol: a flow body with its electronics housing on top, in teal and grey.
void DrawInstrumentSymbol(QPainter& painter, const QRectF& box) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(90, 90, 90));
  painter.drawRect(QRectF(box.left(), box.top() + box.height() * 0.62, box.width(), box.height() * 0.3));
  painter.setBrush(kBrandTeal);
  painter.drawRect(QRectF(box.left() + box.width() * 0.2, box.top() + box.height() * 0.08, box.width() * 0.6,
                          box.height() * 0.56));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(box.left() + box.width() * 0.38, box.top() + box.height() * 0.22,
                             box.width() * 0.24, box.height() * 0.24));
}

QPixmap Blank(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap KindPicture(int iResource) {
  QPixmap pixmap = Blank(22, 14);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (iResource == kPictureFactorySet) DrawLogoMark(painter, QRectF(4, 0, 14, 14));
  if (iResource == kPictureActual) DrawInstrumentSymbol(painter, QRectF(4, 0, 14, 14));
  if (iResource == kPictureFactoryActual) {
    DrawLogoMark(painter, QRectF(0, 1, 11, 12));
    DrawInstrumentSymbol(painter, QRectF(11, 0, 11, 14));
  }
  return pixmap;
}

QPixmap Banner(int width, const char* sSubtitle) {
  QPixmap pixmap(width, 50);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, width, 0);
  gradient.setColorAt(0, kBrandBlue);
  gradient.setColorAt(1, kBrandTeal);
  painter.fillRect(pixmap.rect(), gradient);
  DrawLogoMark(painter, QRectF(10, 7, 36, 36));
  painter.setPen(Qt::white);
  QFont title("Sans Serif", 18, QFont::Bold);
  painter.setFont(title);
  painter.drawText(QRectF(58, 0, 300, 50), Qt::AlignVCenter | Qt::AlignLeft, "Mervane");
  QFont subtitle("Sans Serif", 9);
  painter.setFont(subtitle);
  painter.drawText(QRectF(250, 0, width - 260, 50), Qt::AlignVCenter | Qt::AlignRight, sSubtitle);
  return pixmap;
}

QPixmap IconPicture(int size) {
  QPixmap pixmap = Blank(size, size);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawLogoMark(painter, QRectF(0, 0, size, size));
  return pixmap;
}

}  // namespace

QIcon ResourceIcon(int iResource) {
  QIcon icon;
  if (iResource != kIconProgram) return icon;
  icon.addPixmap(IconPicture(32));
  icon.addPixmap(IconPicture(16));
  return icon;
}

QPixmap ResourceBitmap(int iResource) {
  switch (iResource) {
    case kBitmapBanner:
      return Banner(553, "Fluidset configuration");
    case kBitmapEditorBanner:
      return Banner(801, "Fluidset editor");
    case kPictureFactoryActual:
    case kPictureFactorySet:
    case kPictureActual:
      return KindPicture(iResource);
    default:
      return {};
  }
}

}  // namespace Mervane
