// The label printer over a printer seam that writes the page into a PDF file: the label of an
// instrument printed from the top left in Arial 8 pt, rendered to a picture and measured; the
// printer's choice (cancel, none installed, the chosen printer gone) and the warnings.
#include "app/cls_printer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfDocument>
#include <QPrintDialog>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/label_text.h"
#include "automation/regional_settings.h"
#include "tests/app/screenshot_folder.h"

namespace Mervane {
namespace {

// Installed printers by name; the dialog is answered at once with the printer it names, or
// cancelled; the page goes into a PDF file.
class PdfPrinters final : public PrinterSeam {
 public:
  explicit PdfPrinters(std::filesystem::path pdf) : pdf_(std::move(pdf)) {}

  std::vector<std::string> InstalledPrinters() override { return installed; }
  int Exec(QPrintDialog& dialog) override {
    ++iDialogs;
    bDialogOffersPrintToFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
    bDialogOffersPageRange = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
    bDialogOffersSelection = dialog.testOption(QAbstractPrintDialog::PrintSelection);
    if (sChoice.empty()) return QDialog::Rejected;
    names_[dialog.printer()] = sChoice;
    return QDialog::Accepted;
  }
  std::string PrinterName(const QPrinter& printer) override {
    const auto found = names_.find(&printer);
    return found == names_.end() ? "" : found->second;
  }
  void MakeCurrent(QPrinter& printer, const std::string& sDeviceName) override {
    names_[&printer] = sDeviceName;
  }
  void PrepareOutput(QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf_.string()));
  }

  std::vector<std::string> installed{"Office Laser", "Label Writer"};
  std::string sChoice = "label writer ";
  int iDialogs = 0;
  bool bDialogOffersPrintToFile = true;
  bool bDialogOffersPageRange = true;
  bool bDialogOffersSelection = true;

 private:
  std::filesystem::path pdf_;
  std::map<const QPrinter*, std::string> names_;
};

class LabelPrinterTest : public ::testing::Test {
 protected:
  LabelPrinterTest() {
    std::filesystem::create_directories(folder_);
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  ~LabelPrinterTest() override {
    automation::RegionalSettings::OverrideUser(std::nullopt);
    std::filesystem::remove_all(folder_);
  }

  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() /
      ("mervane-label-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  const std::filesystem::path pdf_ = folder_ / "label.pdf";
  std::shared_ptr<PdfPrinters> printers = std::make_shared<PdfPrinters>(pdf_);
};

// The rows of the picture that hold ink (dark and opaque: the page renders on a transparent ground), as runs
// of consecutive rows.
std::vector<std::pair<int, int>> InkRows(const QImage& image, int& iRightmostInk) {
  std::vector<std::pair<int, int>> runs;
  iRightmostInk = -1;
  bool bInRun = false;
  for (int y = 0; y < image.height(); ++y) {
    bool bInk = false;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
        bInk = true;
        iRightmostInk = std::max(iRightmostInk, x);
      }
    }
    if (bInk && !bInRun) runs.emplace_back(y, y);
    if (bInk) runs.back().second = y;
    bInRun = bInk;
  }
  return runs;
}

TEST_F(LabelPrinterTest, TheLabelIsPrintedFromTheTopLeftInFourLinesOfEightPoints) {
  KVNDataClassic::Data data;
  auto instrument = data.oInstrData();
  instrument->sSerialNr = "_DEMO";
  instrument->sKVNModel = "F-201CV";
  instrument->sCustomerModel = "STANDARD";
  instrument->lActiveFluidNr = 0;
  data.aoFluidSets(0)->dCapacity = 1.5;
  data.aoFluidSets(0)->sCapUnit = "ln/min";
  data.aoFluidSets(0)->sFluid = "N2";

  clsPrinter printer(printers);
  bool bUserCancel = false;
  ASSERT_TRUE(printer.ShowPrinterDialog(nullptr, bUserCancel));
  EXPECT_FALSE(bUserCancel);
  EXPECT_EQ(printer.sPrinterName(), "LABEL WRITER");
  EXPECT_FALSE(printers->bDialogOffersPrintToFile);
  EXPECT_FALSE(printers->bDialogOffersPageRange);
  EXPECT_FALSE(printers->bDialogOffersSelection);
  std::string sWarning;
  EXPECT_EQ(printer.PrintText(LabelText(data), sWarning), "");
  EXPECT_EQ(sWarning, "");

  QPdfDocument document;
  ASSERT_EQ(document.load(QString::fromStdString(pdf_.string())), QPdfDocument::Error::None);
  ASSERT_EQ(document.pageCount(), 1);
  // 144 dots per inch: one point is two pixels.
  constexpr double kPixelsPerPoint = 2;
  const QSizeF pagePoints = document.pagePointSize(0);
  const QImage page = document.render(0, (pagePoints * kPixelsPerPoint).toSize());
  EXPECT_TRUE(page.save(QString::fromStdString((testing::ScreenshotFolder() / "label.png").string())));
  int iRightmostInk = -1;
  // A run lower than a point is the underscore below a line, not a line of its own.
  std::vector<std::pair<int, int>> lines;
  for (const auto& run : InkRows(page, iRightmostInk))
    if (run.second - run.first + 1 >= kPixelsPerPoint) lines.push_back(run);
  ASSERT_EQ(lines.size(), 4U);
  // In the top left corner: the four lines within the top inch and a half of the page, the
  // longest line within two inches of its left edge.
  EXPECT_LT(lines.back().second, 1.5 * 72 * kPixelsPerPoint);
  EXPECT_LT(iRightmostInk, 2 * 72 * kPixelsPerPoint);
  // An 8-point face: capitals about 5.7 points high (the last line, N2, has nothing below the
  // base line), lines about 9.2 points apart.
  const double dCapitalPoints = (lines[3].second - lines[3].first + 1) / kPixelsPerPoint;
  EXPECT_NEAR(dCapitalPoints, 5.8, 1.2);
  const double dPitchPoints = (lines[1].first - lines[0].first) / kPixelsPerPoint;
  EXPECT_NEAR(dPitchPoints, 9.2, 1.0);
}

TEST_F(LabelPrinterTest, NoPrinterIsChosenWhenCancelledNoneInstalledOrTheChoiceIsGone) {
  struct Case {
    const char* sName;
    std::vector<std::string> installed;
    const char* sChoice;
    bool bCancel;
  };
  for (const Case& c :
       {Case{"cancelled", {"Label Writer"}, "", true}, Case{"none installed", {}, "PDF", false},
        Case{"choice not installed", {"Office Laser"}, "Label Writer", false}}) {
    printers->installed = c.installed;
    printers->sChoice = c.sChoice;
    clsPrinter printer(printers);
    bool bUserCancel = false;
    EXPECT_FALSE(printer.ShowPrinterDialog(nullptr, bUserCancel)) << c.sName;
    EXPECT_EQ(bUserCancel, c.bCancel) << c.sName;
    std::string sWarning;
    EXPECT_EQ(printer.PrintText("SN1", sWarning), "") << c.sName;
    EXPECT_EQ(sWarning, "Printer has not been set. Please select a printer first.") << c.sName;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf_));
}

}  // namespace
}  // namespace Mervane
