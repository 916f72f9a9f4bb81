/*
 * Gathers the label's items in a fixed order from the instrument record and its active fluidset,
 * then joins them into one text. The instrument's own texts lose their trailing blanks before they
 * are tested or compared, so a field of blanks counts as empty. The code only reads the data and
 * keeps no state between calls.
 */
#include "app/core/label_text.h"

#include <vector>

#include "app/core/number_texts.h"
#include "automation/conversions.h"
#include "automation/number_mask.h"
#include "automation/text.h"

namespace Mervane {

namespace {

std::string WithoutTrailingBlanks(const std::string& sText) {
  // For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the result
  // is empty.
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

bool HasFieldbus(const std::string& sFieldbus) {
  const std::string sName = WithoutTrailingBlanks(sFieldbus);
  // "NoBus" in any letter case means the same as an empty name: no fieldbus.
  return !sName.empty() && !automation::EqualsNoCase(sName, "nobus");
}

std::string ModelLine(const KVNDataClassic::InstrData& instrument) {
  const std::string sKVNModel = WithoutTrailingBlanks(instrument.sKVNModel);
  const std::string sCustomerModel = WithoutTrailingBlanks(instrument.sCustomerModel);
  // Without either name there is no model line at all, so the following lines move up by one.
  if (sKVNModel.empty() || sCustomerModel.empty()) return {};
  return automation::EqualsNoCase(sCustomerModel, "STANDARD") ? sKVNModel : sCustomerModel;
}

}  // namespace

std::string KilobaudText(std::int32_t lBaudrate) {
  const double dKilobaud = lBaudrate / 1000.0;
  const double dWhole = automation::RoundHalfEven(dKilobaud);
  // The display texts are compared, not the numbers: 57600 gives 57.6 against 58, which differ, so
  // the mask writes one decimal.
  if (Var2Str4GUI(dKilobaud) == Var2Str4GUI(dWhole)) return std::to_string(static_cast<std::int64_t>(dWhole));
  return automation::FormatWithMask(dKilobaud, "##########0.0", automation::RegionalSettings::User());
}

std::string LabelText(const KVNDataClassic::Data& oData) {
  const auto instrument = oData.oInstrData();
  std::vector<std::string> lines;
  const std::string sSerialNr = WithoutTrailingBlanks(instrument->sSerialNr);
  // The prefix is added only where it is lacking: "123" and "SN123" both print as "SN123".
  lines.push_back(sSerialNr.starts_with("SN") ? sSerialNr : "SN" + sSerialNr);
  if (std::string sModel = ModelLine(*instrument); !sModel.empty()) lines.push_back(std::move(sModel));

  // A new instrument record holds no active fluidset (-1): its capacity and fluid lines stay empty.
  const std::int32_t lActive = instrument->lActiveFluidNr;
  // The index is checked against both ends before the fluidset is fetched; outside them the
  // pointer stays null.
  const auto fluidset =
      lActive >= 0 && lActive <= oData.lFluidsetIndexMax() ? oData.aoFluidSets(lActive) : nullptr;
  if (fluidset) {
    lines.push_back(Var2Str4GUI(fluidset->dCapacity) + " " +
                    std::string(automation::Trim(fluidset->sCapUnit)));
    lines.emplace_back(automation::Trim(fluidset->sFluid));
  } else {
    lines.emplace_back();
    lines.emplace_back();
  }

  std::int32_t lAddress = 0;
  std::int32_t lBaudrate = 0;
  if (HasFieldbus(instrument->sFieldbus)) {
    lAddress = instrument->lFieldbusAddress;
    lBaudrate = instrument->lFieldbusBaudrate;
  }
  // One value other than 0 is enough: address 3 with baud rate 0 prints "Addr. 3, 0 kb".
  if (lAddress != 0 || lBaudrate != 0)
    lines.push_back("Addr. " + std::to_string(lAddress) + ", " + KilobaudText(lBaudrate) + " kb");

  std::string sText;
  for (std::size_t i = 0; i < lines.size(); ++i) sText += (i == 0 ? "" : "\r\n") + lines[i];
  return sText;
}

}  // namespace Mervane
