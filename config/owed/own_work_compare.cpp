#include "config/owed/own_work_compare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "automation/conversions.h"
#include "automation/text.h"
#include "config/engine_numbers.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "fieldbus_io/fluidset_parameters.h"
#include "fieldbus_io/mix_transfer.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::FluidSet;
using Fluidsets = std::vector<std::shared_ptr<const FluidSet>>;

// The marks, judged on their own; the slot number and the diagnostic flag are no words of the
// fluidset.
constexpr std::array<std::string_view, 5> kNotCompared{"sFluid", "lFormulaType", "sCalDate", "lFluidNr",
                                                       "bDiagnosticBitPresent"};
// What an instrument that converts a fluidset itself works out on its own once its conversion began,
// from what was written: the sensor's and the valve's ranges, and where the fluidset written leaves
// them to it, the capacity limits, the heat capacity and the capacity unit types' densities.
// Everything else it holds is what the program wrote, and is compared with that. Values by their
// names in the record, the densities by the name the compare gives them.
constexpr std::string_view kCapUnitTypeDensities = "capacity unit type densities";
constexpr std::string_view kCurve = "look-up table";
constexpr std::array<std::string_view, 4> kRangesWorkedOut{"dCapMinSensRestr", "dCapMaxSensRestr",
                                                           "dCapMinValve", "dCapMaxValve"};
// The properties it works out where the fluidset written leaves them to it, each by its name in the
// record and the name of its letter.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPropertiesWorkedOut{
    {{"dHeatCap", "HeatCap"}, {kCapUnitTypeDensities, "CapUnitTypeDensity"}}};
// The capacity limits, which a write of a fluidset the instrument converts itself leaves to it where
// the range word has its flag.
constexpr std::array<std::string_view, 2> kCapacityLimits{"dCapMin", "dCapMax"};
// The capacities an instrument expresses in the unit written to it, the sensor's and valve's ranges
// it calculated among them.
constexpr std::array<std::string_view, 7> kExpressedInTheUnit{
    "dCapacity",        "dCapMin",      "dCapMax",     "dCapMinSensRestr",
    "dCapMaxSensRestr", "dCapMinValve", "dCapMaxValve"};
// How far a capacity the instrument re-expressed may lie from the program's working out of it: a
// few steps of the single it keeps, for the two round their products differently.
constexpr double kSingleSteps = 4 * std::numeric_limits<float>::epsilon();
// The capacity unit types whose density has a letter of its own in the fluid properties' letters.
constexpr std::array<std::string_view, 3> kDensityTypes{"Volume Flow", "Normal Volume Flow",
                                                        "Standard Volume Flow"};
// The range word's flag of a fluidset the instrument converts itself, which the writer adds.
constexpr std::int32_t kRangeConvertedFlag = 0x8000;
constexpr std::int32_t kCurveXNr = 227;

bool ConvertsItself(const FluidSet& oFluidSet) {
  return KVNMultiFluidWriteFB::FluidPropertyTransfer::IsInInstrumentConversion(oFluidSet.lFormulaType);
}

bool Contains(const auto& names, std::string_view sName) {
  return std::find(names.begin(), names.end(), sName) != names.end();
}

// The same value as a read gives it again.
bool SameAsRead(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameAsRead(const std::string& a, const std::string& b) {
  return automation::TrimEnd(a) == automation::TrimEnd(b);
}
template <typename T>
bool SameAsRead(const T& a, const T& b) {
  return a == b;
}

// The value written to the member sName as the instrument keeps it: a text cut to the length its
// parameter keeps, any other value as it is.
std::string AsKept(const std::string& sWritten, std::string_view sName) {
  const std::size_t uKept = KVNMultiFluidWriteFB::KeptTextLength(sName);
  return uKept == 0 || sWritten.size() <= uKept ? sWritten : sWritten.substr(0, uKept);
}
template <typename T>
const T& AsKept(const T& written, std::string_view /*sName*/) {
  return written;
}

// The value as the instrument keeps what was written: a number as a single, a text without its
// padding.
bool SameAsWritten(double dHeld, double dWritten) {
  return SameAsRead(static_cast<double>(static_cast<float>(dHeld)),
                    static_cast<double>(static_cast<float>(dWritten)));
}
bool SameAsWritten(const std::string& sHeld, const std::string& sWritten) {
  return SameAsRead(sHeld, sWritten);
}
template <typename T>
bool SameAsWritten(const T& held, const T& written) {
  return held == written;
}

// Whether a write of oWritten can leave the range word with the flag of a fluidset the instrument
// converts itself: its range method has it, or is 0 and the write adds it (see RangeWordLeft).
bool RangeWordFlagged(const FluidSet& oWritten) {
  const std::int32_t lMethod = oWritten.lRangeMethod & kWordBits;
  return lMethod == 0 || (lMethod & kRangeConvertedFlag) != 0;
}

// The instrument's own conversion of a fluidset written for it may have worked out its values once
// the work sent the switch that starts it (the formula type's flag), until the program read back
// what it worked out. What it worked out stays its work in every word until written over: a
// give-back cut short leaves some of them, whatever it wrote first (the formula type without the
// switch, the fluid).
bool ConversionMayHaveWorked(const FluidSet& oWritten, const OwnWork& work) {
  return work.bConversionSwitchedOn && ConvertsItself(oWritten);
}

// A property the fluidset written specifies the instrument takes as written; its density, for every
// capacity unit type, by the letter of the density alone. Its capacity limits the write leaves to
// the instrument where its range word has the flag.
bool LeftToTheInstrument(const FluidSet& oWritten, std::string_view sName) {
  if (Contains(kCapacityLimits, sName)) return RangeWordFlagged(oWritten);
  const auto property =
      std::ranges::find(kPropertiesWorkedOut, sName, [](const auto& known) { return known.first; });
  return property != kPropertiesWorkedOut.end() &&
         KVNMultiFluidWriteFB::FluidPropertyTransfer::IsPropertyCalculated(property->second, oWritten.sInfo);
}

bool WorkedOutByTheInstrument(const FluidSet& oWritten, const OwnWork& work, std::string_view sName) {
  return ConversionMayHaveWorked(oWritten, work) &&
         (Contains(kRangesWorkedOut, sName) || LeftToTheInstrument(oWritten, sName));
}

// Whether the value `same` compares is in one of the fluidsets before, or, as written, in one of those
// written.
template <typename Same, typename SameWritten>
bool AnyHolds(const OwnWork& work, Same&& same, SameWritten&& sameWritten) {
  return std::any_of(work.before.begin(), work.before.end(),
                     [&](const auto& oBefore) { return same(*oBefore); }) ||
         std::any_of(work.written.begin(), work.written.end(),
                     [&](const auto& oWritten) { return sameWritten(*oWritten); });
}

// The letter the instrument keeps of a fluid property written with that letter: specified ('A', 'S')
// or left to the instrument ('I').
char LetterAsKept(char cWritten) { return cWritten == 'A' || cWritten == 'S' ? 'S' : 'I'; }

// Where the letter of place `uPlace` of a written fluidset comes from: a write that is no give-back
// writes the density of every capacity unit type by the letter of the density alone.
char WrittenLetter(const std::string& sWritten, std::size_t uPlace) {
  using KVNMultiFluidWriteFB::FluidPropertyTransfer;
  constexpr std::string_view kDensity = "CapUnitTypeDensity";
  const std::size_t uDensity = FluidPropertyTransfer::InfoLetterPosition(kDensity, "") - 1;
  const bool bTypesDensity =
      uPlace != uDensity &&
      std::any_of(kDensityTypes.begin(), kDensityTypes.end(), [&](std::string_view sType) {
        return FluidPropertyTransfer::InfoLetterPosition(kDensity, sType) - 1 == uPlace;
      });
  const std::size_t uFrom = bTypesDensity ? uDensity : uPlace;
  return uFrom < sWritten.size() ? sWritten[uFrom] : '\0';
}

// The fluid properties' letters, each on its own: a write cut short leaves some old and some new.
bool InfoLeft(const std::string& sHeld, const OwnWork& work) {
  for (std::size_t i = 0; i < sHeld.size(); ++i) {
    const bool bLeft = AnyHolds(
        work,
        [&](const FluidSet& oBefore) { return i < oBefore.sInfo.size() && oBefore.sInfo[i] == sHeld[i]; },
        [&](const FluidSet& oWritten) {
          const char cWritten = WrittenLetter(oWritten.sInfo, i);
          return (i < oWritten.sInfo.size() && oWritten.sInfo[i] == sHeld[i]) ||
                 (cWritten != '\0' && LetterAsKept(cWritten) == sHeld[i]);
        });
    if (!bLeft) return false;
  }
  return true;
}

// An instrument given another capacity unit re-expresses the capacities it holds in it, through the
// densities it holds for the capacity unit types (a write cut short may leave either type's density
// old or new): a capacity in the held unit is the work's where a fluidset of the work held it in
// another unit and the program works out that re-expression, as the instrument keeps it.
bool ReExpressed(double dHeld, const FluidSet& held, const OwnWork& work, const auto& capacityOf) {
  if (!work.flowUnit) return false;
  const auto to = work.flowUnit(held.sCapUnit);
  if (!to) return false;
  std::vector<const FluidSet*> fluidsets;
  for (const auto* pFluidsets : {&work.before, &work.written})
    for (const auto& oFluidSet : *pFluidsets) fluidsets.push_back(oFluidSet.get());
  for (const FluidSet* oFrom : fluidsets) {
    if (SameAsRead(oFrom->sCapUnit, held.sCapUnit)) continue;
    const auto from = work.flowUnit(oFrom->sCapUnit);
    if (!from) continue;
    for (const FluidSet* oFromDensities : fluidsets) {
      for (const FluidSet* oToDensities : fluidsets) {
        const auto dFromKgs = KgsPerUnit(*from, *oFromDensities);
        const auto dToKgs = KgsPerUnit(*to, *oToDensities);
        if (!dFromKgs || !dToKgs) continue;
        const double dReExpressed = capacityOf(*oFrom) * *dFromKgs / *dToKgs;
        if (std::fabs(dHeld - dReExpressed) <= kSingleSteps * std::fabs(dReExpressed)) return true;
      }
    }
  }
  return false;
}

// The range word a write of oWritten leaves: its range method, with the flag of a fluidset the
// instrument converts itself where the method is 0 (the write takes the flag from the formula type
// as it stands when the word is written). The word is 16 bits, which a read may give as negative.
bool RangeWordLeft(std::int32_t lHeld, const FluidSet& oWritten) {
  const std::int32_t lWord = lHeld & kWordBits;
  const std::int32_t lWritten = oWritten.lRangeMethod & kWordBits;
  return lWord == lWritten || (lWritten == 0 && lWord == kRangeConvertedFlag);
}

bool PropertyLeft(const FluidSet& held, const OwnWork& work,
                  const KVNDataClassic::PropertyTable<FluidSet>::Property& property) {
  if (property.name == "sInfo") return InfoLeft(held.sInfo, work);
  return std::visit(
      [&](auto member) {
        const std::string_view sName = property.name;
        if constexpr (std::is_same_v<std::decay_t<decltype(held.*member)>, double>) {
          if (Contains(kExpressedInTheUnit, sName) &&
              ReExpressed(held.*member, held, work, [&](const FluidSet& other) { return other.*member; }))
            return true;
        }
        return AnyHolds(
            work, [&](const FluidSet& oBefore) { return SameAsRead(held.*member, oBefore.*member); },
            [&](const FluidSet& oWritten) {
              if (WorkedOutByTheInstrument(oWritten, work, sName)) return true;
              if (sName == "lRangeMethod") return RangeWordLeft(held.lRangeMethod, oWritten);
              return SameAsWritten(held.*member, AsKept(oWritten.*member, sName));
            });
      },
      property.member);
}

// The X or the Y of the point at lIndex of a fluidset's curve, where the curve has that point.
std::optional<double> Coordinate(const FluidSet& oFluidSet, std::int32_t lIndex, bool bX) {
  if (lIndex >= oFluidSet.lLUTElementCount()) return std::nullopt;
  double dX = 0, dY = 0;
  std::string sIgnored;
  oFluidSet.GetLUTElement(lIndex, dX, dY, sIgnored);
  return bX ? dX : dY;
}

// Each coordinate of the held point in the curve of one of the fluidsets at that row: a write of the
// curve cut short between a row's two words leaves the X of one point with the Y of another.
bool PointLeft(const FluidSet& held, std::int32_t lIndex, const OwnWork& work) {
  return std::ranges::all_of(std::array{true, false}, [&](bool bX) {
    const double dHeld = Coordinate(held, lIndex, bX).value_or(0.0);
    return AnyHolds(
        work, [&](const FluidSet& oBefore) { return Coordinate(oBefore, lIndex, bX) == dHeld; },
        [&](const FluidSet& oWritten) {
          const std::optional<double> dWritten = Coordinate(oWritten, lIndex, bX);
          return dWritten && SameAsWritten(dHeld, *dWritten);
        });
  });
}

bool CoefficientLeft(const FluidSet& held, std::int32_t lIndex, const OwnWork& work) {
  double dHeld = 0;
  held.GetPolUs(lIndex, dHeld);
  const auto coefficient = [&](const FluidSet& other, auto&& same) {
    if (lIndex >= other.lPolUsCount()) return false;
    double dOther = 0;
    other.GetPolUs(lIndex, dOther);
    return same(dHeld, dOther);
  };
  return AnyHolds(
      work,
      [&](const FluidSet& oBefore) {
        return coefficient(oBefore, [](double a, double b) { return a == b; });
      },
      [&](const FluidSet& oWritten) {
        return coefficient(oWritten, [](double a, double b) { return SameAsWritten(a, b); });
      });
}

// The density the instrument holds for the capacity unit type of that name, in a fluidset of the work
// for that type.
bool DensityLeft(const FluidSet& held, const std::string& sName, const OwnWork& work) {
  const auto density = [&](const FluidSet& oFluidSet) -> std::optional<double> {
    const std::vector<std::string> asNames = oFluidSet.GetListCapUnitType();
    if (std::find(asNames.begin(), asNames.end(), sName) == asNames.end()) return std::nullopt;
    double dDensity = 0, dTemperature = 0, dPressure = 0;
    std::string sIgnored;
    oFluidSet.GetCapUnitType(sName, dDensity, dTemperature, dPressure, sIgnored);
    return dDensity;
  };
  const double dHeld = density(held).value_or(0.0);
  return AnyHolds(
      work,
      [&](const FluidSet& oBefore) {
        const auto dBefore = density(oBefore);
        return dBefore && SameAsRead(dHeld, *dBefore);
      },
      [&](const FluidSet& oWritten) {
        const auto dWritten = density(oWritten);
        return dWritten && SameAsWritten(dHeld, *dWritten);
      });
}

// What a write of a fluidset may leave of its record besides the record itself: leftByAWrite (none
// where it gives nullptr); a fluidset before is written again by a give-back of it.
template <typename Record>
bool RecordLeft(const Record& held, const OwnWork& work, auto&& recordOf, auto&& leftByAWrite) {
  for (const auto& property : Record::Properties().Properties()) {
    const bool bLeft = std::visit(
        [&](auto member) {
          const auto asWritten = [&](const FluidSet& oWritten) {
            return std::ranges::any_of(
                std::array{recordOf(oWritten), leftByAWrite(oWritten)}, [&](const Record* other) {
                  return other != nullptr &&
                         SameAsWritten(held.*member, AsKept(other->*member, property.name));
                });
          };
          return AnyHolds(
              work,
              [&](const FluidSet& oBefore) {
                const Record* other = recordOf(oBefore);
                const Record* written = leftByAWrite(oBefore);
                return (other != nullptr && SameAsRead(held.*member, other->*member)) ||
                       (written != nullptr && SameAsWritten(held.*member, written->*member));
              },
              asWritten);
        },
        property.member);
    if (!bLeft) return false;
  }
  return true;
}

// Each value of the held mixture, and of each of its components, in the mixture of one of the
// fluidsets at that place: a write of the mixture cut short leaves some old and some new.
bool MixLeft(const KVNDataClassic::Mix& held, const OwnWork& work) {
  // A write of a fluidset without a mixture's components writes no fraction type and no conditions
  // of its own, whatever its record holds: a give-back writes its kept mixture words raw after that.
  using KVNMultiFluidWriteFB::MixTransfer;
  KVNDataClassic::Mix oNone;
  oNone.lMixFractionType = MixTransfer::kNoFractionType;
  oNone.dMixVolumeTemperature = MixTransfer::kNoCondition;
  oNone.dMixVolumePressure = MixTransfer::kNoCondition;
  const auto mixOf = [](const FluidSet& other) -> const KVNDataClassic::Mix* { return other.oMix().get(); };
  const auto noneWrittenOf = [&](const FluidSet& other) -> const KVNDataClassic::Mix* {
    return other.oMix()->lMixComponentCount() > 0 ? nullptr : &oNone;
  };
  if (!RecordLeft(held, work, mixOf, noneWrittenOf)) return false;
  for (std::int32_t i = 0; i < held.lMixComponentCount(); ++i) {
    const auto componentOf = [&](const FluidSet& other) -> const KVNDataClassic::MixComponent* {
      const auto& oMix = *other.oMix();
      return i < oMix.lMixComponentCount() ? oMix.aoMixComponent(i).get() : nullptr;
    };
    const auto nothingElse = [](const FluidSet&) -> const KVNDataClassic::MixComponent* { return nullptr; };
    const bool bLeft = RecordLeft(*held.aoMixComponent(i), work, componentOf, nothingElse);
    if (!bLeft) return false;
  }
  return true;
}

// The raw value a write of oWritten leaves in the curve's row, where it writes that row: its point,
// or the end marker in the row after its last point; nothing for a row it leaves as it was.
bool CurveWordLeft(const KeptFluidsetWords::Word& word, const RawWord& held, const FluidSet& oWritten) {
  const std::int32_t lCount = oWritten.lLUTElementCount();
  if (word.lRow > lCount) return false;
  // The end marker's values depend on the last point alone; the record compares the points.
  if (word.lRow == lCount) return true;
  double dX = 0, dY = 0;
  std::string sWarning;
  oWritten.GetLUTElement(word.lRow, dX, dY, sWarning);
  return SameAsWritten(automation::CDbl(held.Value()), word.lNr == kCurveXNr ? dX : dY);
}

// The value a write of oWritten leaves in a word of the mixture, as the writer writes it: its fraction
// type and conditions, none of them for a fluidset without components; each component in its row, and
// the rows after its last component cleared.
automation::Variant MixValueLeft(const KeptFluidsetWords::Word& word, const FluidSet& oWritten) {
  using KVNMultiFluidWriteFB::MixTransfer;
  const KVNDataClassic::Mix& oMix = *oWritten.oMix();
  const std::int32_t lCount = oMix.lMixComponentCount();
  const bool bMixture = lCount > 0;
  switch (word.lNr) {
    case MixTransfer::kFractionType:
      return automation::Variant(bMixture ? oMix.lMixFractionType : MixTransfer::kNoFractionType);
    case MixTransfer::kVolumeTemperature:
      return automation::Variant(bMixture ? oMix.dMixVolumeTemperature : MixTransfer::kNoCondition);
    case MixTransfer::kVolumePressure:
      return automation::Variant(bMixture ? oMix.dMixVolumePressure : MixTransfer::kNoCondition);
    default:
      break;
  }
  const bool bFraction = word.lNr == MixTransfer::kComponentFraction;
  if (word.lRow >= lCount) return bFraction ? automation::Variant(0.0) : automation::Variant(std::string());
  const KVNDataClassic::MixComponent& component = *oMix.aoMixComponent(word.lRow);
  return bFraction ? automation::Variant(component.dMixComponentFraction)
                   : automation::Variant(component.sMixComponentFluidName);
}

bool MixWordLeft(const KeptFluidsetWords::Word& word, const RawWord& held, const FluidSet& oWritten) {
  const automation::Variant value = MixValueLeft(word, oWritten);
  if (held.Type() == automation::VbVarType::String)
    return SameAsWritten(automation::CStr(held.Value()), automation::CStr(value));
  return SameAsWritten(automation::CDbl(held.Value()), automation::CDbl(value));
}

bool WordLeftByWrite(const KeptFluidsetWords::Word& word, const RawWord& held, const FluidSet& oWritten) {
  if (word.lIndexNr == kCurveIndexNr) return CurveWordLeft(word, held, oWritten);
  if (word.lNr == kRangeMethodNr) {
    return RangeWordLeft(automation::CLng(held.Value()), oWritten);
  }
  return MixWordLeft(word, held, oWritten);
}

// Whether a write of the work can have left the held value in the kept word: a write of the work's, or
// in a word of the mixture, a give-back's write of a fluidset before, which writes its record's mixture
// (a pure fluid's without its conditions) before it writes the kept words raw.
bool WordLeft(const KeptFluidsetWords::Word& word, const RawWord& held, const OwnWork& work) {
  const auto leftBy = [&](const FluidSet& oFluidSet) { return WordLeftByWrite(word, held, oFluidSet); };
  return std::ranges::any_of(work.written, [&](const auto& oWritten) { return leftBy(*oWritten); }) ||
         (KeptFluidsetWords::IsMixtureWord(word) &&
          std::ranges::any_of(work.before, [&](const auto& oBefore) { return leftBy(*oBefore); }));
}

}  // namespace

std::vector<std::string> ValuesNotLeftByOwnWork(const FluidSet& held, const OwnWork& work) {
  std::vector<std::string> asNames;
  for (const auto& property : FluidSet::Properties().Properties()) {
    if (!Contains(kNotCompared, property.name) && !PropertyLeft(held, work, property))
      asNames.emplace_back(property.name);
  }
  for (std::int32_t i = 0; i < held.lLUTElementCount(); ++i) {
    if (!PointLeft(held, i, work)) {
      asNames.emplace_back(kCurve);
      break;
    }
  }
  for (std::int32_t i = 0; i < held.lPolUsCount(); ++i) {
    if (!CoefficientLeft(held, i, work)) {
      asNames.emplace_back("polynomial");
      break;
    }
  }
  // Each value of a type on its own: a write of a type cut short between its values leaves some new
  // and some old.
  if (!CapUnitTypeValuesNotLeft(held, work).empty()) asNames.emplace_back("capacity unit types");
  if (!MixLeft(*held.oMix(), work)) asNames.emplace_back("mixture");
  return asNames;
}

std::vector<std::size_t> WordsNotLeftByOwnWork(const KeptFluidsetWords& kept,
                                               const std::vector<std::optional<RawWord>>& held,
                                               const OwnWork& work) {
  std::vector<std::size_t> notLeft;
  const auto& words = kept.Words();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::optional<RawWord> raw = i < held.size() ? held[i] : std::nullopt;
    const bool bLeft = raw && (*raw == words[i].raw || WordLeft(words[i], *raw, work));
    if (!bLeft) notLeft.push_back(i);
  }
  return notLeft;
}

std::vector<CapUnitTypePlace> CapUnitTypeValuesNotLeft(const FluidSet& held, const OwnWork& work) {
  std::vector<CapUnitTypePlace> notLeft;
  const auto valuesOf = [](const FluidSet& oFluidSet,
                           const std::string& sName) -> std::optional<std::array<double, 3>> {
    const std::vector<std::string> asNames = oFluidSet.GetListCapUnitType();
    if (std::find(asNames.begin(), asNames.end(), sName) == asNames.end()) return std::nullopt;
    std::array<double, 3> adValues{};
    std::string sIgnored;
    oFluidSet.GetCapUnitType(sName, adValues[0], adValues[1], adValues[2], sIgnored);
    return adValues;
  };
  for (const std::string& sName : held.GetListCapUnitType()) {
    if (sName.empty()) continue;
    const std::array<double, 3> adHeld = *valuesOf(held, sName);
    for (std::size_t uPlace = 0; uPlace < adHeld.size(); ++uPlace) {
      const bool bLeft = AnyHolds(
          work,
          [&](const FluidSet& oBefore) {
            const auto adBefore = valuesOf(oBefore, sName);
            return adBefore && SameAsRead(adHeld[uPlace], (*adBefore)[uPlace]);
          },
          [&](const FluidSet& oWritten) {
            const auto adWritten = valuesOf(oWritten, sName);
            if (!adWritten) return false;
            if (uPlace == 0 && WorkedOutByTheInstrument(oWritten, work, kCapUnitTypeDensities)) return true;
            return SameAsWritten(adHeld[uPlace], (*adWritten)[uPlace]);
          });
      if (!bLeft) notLeft.push_back({sName, uPlace});
    }
  }
  return notLeft;
}

bool ConversionShowsItsWork(const FluidSet& held, const OwnWork& work) {
  const auto workedOut = [&](std::string_view sName) {
    return std::ranges::any_of(
        work.written, [&](const auto& oWritten) { return WorkedOutByTheInstrument(*oWritten, work, sName); });
  };
  // Each of those values compared with what the fluidsets of the work hold, as though nothing
  // converted.
  OwnWork unconverted = work;
  unconverted.bConversionSwitchedOn = false;
  for (const auto& property : FluidSet::Properties().Properties()) {
    if (workedOut(property.name) && !PropertyLeft(held, unconverted, property)) return true;
  }
  if (!workedOut(kCapUnitTypeDensities)) return false;
  const std::vector<std::string> asTypes = held.GetListCapUnitType();
  return std::ranges::any_of(asTypes, [&](const std::string& sName) {
    return !sName.empty() && !DensityLeft(held, sName, unconverted);
  });
}

const std::string& SerialNrOfWork(const OwedRecords& owed) {
  return owed.lent.empty() ? owed.writes.front().sSerialNr : owed.lent.front().sSerialNr;
}

bool InitResetLeftByOwnWork(const InitResetOwnWork& work) {
  if (work.bWrittenAndNotClosed) return true;
  if (work.bSeenClosedSince) return false;
  const auto explains = [&](const auto& record) {
    const InitResetNotes& notes = record.initReset;
    return notes.bCutShortBefore && !notes.bSeenClosed &&
           (!notes.alLeftOpen || notes.alLeftOpen->contains(work.lOpen));
  };
  return std::ranges::any_of(work.cutShort.lent, explains) ||
         std::ranges::any_of(work.cutShort.writes, explains);
}

}  // namespace KVNFluidConfigDLL
