#include "tools/lookup-fluids/sql_script.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace lookup_fluids {

namespace {

// Component codes: the n-th fluid of the script is 100 + n, its records 1000 + 10 n + their place.
constexpr int kFirstFluidCode = 100;
constexpr int kFirstRecordCode = 1000;
constexpr std::size_t kRecordsPerFluid = 10;

// Data name codes of the look-up database's fluid and property records.
enum DataName : int {
  kLongName = 12,
  kMolMass = 1001,
  kAcentricFactor = 1002,
  kPressCritical = 1003,
  kTempCritical = 1004,
  kCondensingMargin = 1005,
  kProperty = 1011,
  kPriority = 1012,
  kFormula = 1013,
  kPhase = 1014,
  kPolynomial = 1016,
  kAntoine = 1017,
  kPressMin = 1018,
  kPressMax = 1019,
  kTempMin = 1020,
  kTempMax = 1021,
};

std::string Quoted(const std::string& sText) {
  std::string sQuoted = "'";
  for (char c : sText) sQuoted += c == '\'' ? std::string("''") : std::string(1, c);
  return sQuoted + "'";
}

std::string Percent(double dDeviation) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%.2f", dDeviation * 100);
  return std::string(text.data()) + " %";
}

const char* FormulaName(Formula formula) {
  switch (formula) {
    case Formula::kCorrespondingStates:
      return "Corresponding states";
    case Formula::kPolynomial:
      return "Polynomial";
    case Formula::kVapourTemperature:
    case Formula::kVapourPressure:
      return "Antoine";
  }
  return "";
}

std::string RecordRangeText(const PropertyRecord& record) {
  const Range& range = record.range;
  std::string sText = NumberText(range.dTempMinK) + " K to " + NumberText(range.dTempMaxK) + " K";
  if (record.formula == Formula::kCorrespondingStates || record.formula == Formula::kPolynomial)
    sText += ", " + NumberText(range.dPressMinPa) + " Pa to " + NumberText(range.dPressMaxPa / kPaPerBar) +
             " bar (a)";
  return sText;
}

// One data row; the comma before it is the caller's.
std::string Row(int iType, int iCode, int iDataName, int iIndex, const std::string& sValue) {
  return "(" + std::to_string(iType) + ", " + std::to_string(iCode) + ", 1, " + std::to_string(iDataName) +
         ", " + std::to_string(iIndex) + ", " + Quoted(sValue) + ")";
}

class FluidWriter {
 public:
  FluidWriter(std::ostream& out, const FluidRecords& fluid, int iNumber)
      : out_(out), fluid_(fluid), iFluidCode_(kFirstFluidCode + iNumber) {}

  void Write() {
    // More records would take the codes of the next fluid's.
    if (fluid_.records.size() > kRecordsPerFluid)
      throw std::length_error(fluid_.sName + " has more than " + std::to_string(kRecordsPerFluid) +
                              " records");
    WriteComponents();
    WriteData();
    WriteRelations();
  }

 private:
  int RecordCode(std::size_t place) const {
    return kFirstRecordCode + static_cast<int>(kRecordsPerFluid) * (iFluidCode_ - kFirstFluidCode) +
           static_cast<int>(place);
  }

  // The property the record gives, with its priority where an earlier record gives it too.
  std::string PropertyName(std::size_t place) const {
    const PropertyRecord& record = fluid_.records[place];
    std::string sName = record.sProperty;
    const auto earlier = fluid_.records.begin() + static_cast<std::ptrdiff_t>(place);
    if (std::any_of(fluid_.records.begin(), earlier,
                    [&](const PropertyRecord& r) { return sName == r.sProperty; }))
      sName += " " + std::to_string(record.lPriority);
    return sName;
  }

  void WriteComponents() {
    out_ << "INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName) VALUES\n  (100, " << iFluidCode_
         << ", " << Quoted(fluid_.sName) << ")";
    for (std::size_t place = 0; place < fluid_.records.size(); ++place)
      out_ << ",\n  (110, " << RecordCode(place) << ", " << Quoted(fluid_.sName + " " + PropertyName(place))
           << ")";
    out_ << ";\nINSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES\n  "
            "(100, "
         << iFluidCode_ << ", 1, 'Standard')";
    for (std::size_t place = 0; place < fluid_.records.size(); ++place)
      out_ << ",\n  (110, " << RecordCode(place) << ", 1, "
           << Quoted(FormulaName(fluid_.records[place].formula)) << ")";
    out_ << ";\n";
  }

  void WriteData() {
    out_ << "INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, "
            "DataValue) "
            "VALUES\n  ";
    std::string sSeparator;
    const auto row = [&](int iType, int iCode, int iDataName, int iIndex, const std::string& sValue) {
      out_ << sSeparator << Row(iType, iCode, iDataName, iIndex, sValue);
      sSeparator = ",\n  ";
    };
    for (std::size_t i = 0; i < fluid_.asLongName.size(); ++i)
      row(100, iFluidCode_, kLongName, static_cast<int>(i), fluid_.asLongName[i]);
    row(100, iFluidCode_, kMolMass, 0, NumberText(fluid_.dMolMassKgMol));
    row(100, iFluidCode_, kAcentricFactor, 0, NumberText(fluid_.dAcentricFactor));
    row(100, iFluidCode_, kPressCritical, 0, NumberText(fluid_.dPressCriticalPa));
    row(100, iFluidCode_, kTempCritical, 0, NumberText(fluid_.dTempCriticalK));
    row(100, iFluidCode_, kCondensingMargin, 0, NumberText(fluid_.dCondensingMargin));
    for (std::size_t place = 0; place < fluid_.records.size(); ++place) {
      const PropertyRecord& record = fluid_.records[place];
      const int iCode = RecordCode(place);
      out_ << ",\n  -- " << PropertyName(place) << ", " << RecordRangeText(record)
           << ": largest deviation from the library " << Percent(record.dLargestDeviation);
      sSeparator = "\n  ";
      row(110, iCode, kProperty, 0, std::to_string(record.lProperty));
      sSeparator = ",\n  ";
      row(110, iCode, kPriority, 0, std::to_string(record.lPriority));
      row(110, iCode, kFormula, 0, std::to_string(static_cast<int>(record.formula)));
      row(110, iCode, kPhase, 0, "g");
      if (record.formula == Formula::kPolynomial) {
        for (std::size_t k = 0; k < record.adPolynomial.size(); ++k)
          row(110, iCode, kPolynomial, static_cast<int>(k), NumberText(record.adPolynomial[k]));
      }
      if (record.formula == Formula::kVapourPressure || record.formula == Formula::kVapourTemperature) {
        row(110, iCode, kAntoine, 0, NumberText(record.antoine.A));
        row(110, iCode, kAntoine, 1, NumberText(record.antoine.B));
        row(110, iCode, kAntoine, 2, NumberText(record.antoine.C));
      } else {
        row(110, iCode, kPressMin, 0, NumberText(record.range.dPressMinPa));
        row(110, iCode, kPressMax, 0, NumberText(record.range.dPressMaxPa));
        row(110, iCode, kTempMin, 0, NumberText(record.range.dTempMinK));
        row(110, iCode, kTempMax, 0, NumberText(record.range.dTempMaxK));
      }
    }
    out_ << ";\n";
  }

  void WriteRelations() {
    out_ << "INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, "
            "CompRevCode2) VALUES\n  ";
    for (std::size_t place = 0; place < fluid_.records.size(); ++place)
      out_ << (place > 0 ? ",\n  " : "") << "(100, " << iFluidCode_ << ", 1, 110, " << RecordCode(place)
           << ", 1)";
    out_ << ";\n";
  }

  std::ostream& out_;
  const FluidRecords& fluid_;
  int iFluidCode_;
};

}  // namespace

void WriteScript(std::ostream& out, const std::vector<FluidRecords>& fluids,
                 const std::string& sDataVersion) {
  out << "-- The fluids of the fluid-property library (its data " << sDataVersion
      << ") in the look-up database: each fluid's\n"
         "-- record and its gas-phase property records, fitted to the library by tools/lookup-fluids, which\n"
         "-- writes this file. Do not edit it; run that tool again.\n"
         "-- Each record's range holds gas states only: its highest pressure is at most where the fluid\n"
         "-- condenses in the range, and its largest deviation is judged along its edges, where the\n"
         "-- highest pressure meets condensation, and at the critical temperature. The records end a share\n"
         "-- below where the fluid condenses, which its record keeps as CondensingMargin.\n"
         "-- Density by corresponding states; heat capacity (J/(kg K)), viscosity (Pa s) and thermal\n"
         "-- conductivity (W/(m K)) as a0 + a1 t + a2 x + a3 t x (t in degrees Celsius, x in bar above 1 "
         "bar);\n"
         "-- vapour pressure and temperature by Antoine (log10 p/bar = A + B / (T + C)) for a fluid that\n"
         "-- condenses below 100 bar at its density record's temperatures.\n"
         "-- A fluid whose records from 0 degrees Celsius end below 5 bar (a), where it condenses there,\n"
         "-- has a second record of each gas property from 20 degrees Celsius (priority 2) that holds the\n"
         "-- higher pressures it is gas at there; it is tried where the first's range does not hold.\n"
         "-- A fluid whose records start above 0 degrees Celsius but that the library calls gas at normal\n"
         "-- pressure from 0 to 20 degrees Celsius has a normal density record there (priority 2), for the\n"
         "-- normal and standard states, which keeps no margin below where the fluid condenses.\n";
  int iNumber = 0;
  for (const FluidRecords& fluid : fluids) {
    out << "\n-- " << fluid.sName;
    if (!fluid.sLeftOut.empty()) {
      out << ": left out, " << fluid.sLeftOut << ".\n";
      continue;
    }
    out << "\n";
    FluidWriter(out, fluid, ++iNumber).Write();
  }
}

}  // namespace lookup_fluids
