#pragma once
// The flow a reference instrument measured during one reference measurement, by the kind of
// reference instrument (the measurement's lInstrumentType): type 10 reports the volume passed
// between a start and a stop sensor and the time taken; types 11, 14 and 24 report an output
// frequency that a power polynomial of the reference data turns into a flow. The factory makes one
// object per call, initialises it, calls Calculate once and lets it go. Nothing is written into the
// measurement or the reference data.

#include <cstdint>
#include <memory>
#include <string>

#include "math/object_tree_member.h"
#include "math/record_members.h"

namespace KVNMath {

class clsCalcVolumeFlow : public ObjectTreeMember {
 public:
  clsCalcVolumeFlow() : ObjectTreeMember("CalcVolFlow") {}

  // The reference flow; sDestUnit receives its unit ("l/min", or "g/min" for a frequency type of a
  // liquid instrument) and keeps what it held when the calculation fails. Failures are raised
  // through the diagnostics object under "CalcVolumeFlow.Calculate": user error 1901 for a time
  // unit other than "s" or a frequency unit other than "Hz", 1902 for another instrument type.
  double Calculate(const RecordMembers& oRefMeasure, const RecordMembers& oRefData, std::string& sDestUnit);

 private:
  double FromSensorVolumes(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                           std::string& sDestUnit) const;
  double FromFrequency(const RecordMembers& oRefMeasure, const RecordMembers& oRefData,
                       std::string& sDestUnit) const;
  [[noreturn]] void RaiseUnitError(const std::string& sGiven, const char* sExpected) const;

  static double GetSensorVolume(std::int16_t nSensor, const RecordMembers& oRefData);
  static double CalcFlowFromVolume(double dVolume, double dTime);
  static double CalcFlowFromFrequency(double dFrequency, const RecordMembers& oRefData);
  static double CalcFrequencyPolynomial(double dFrequency, const RecordMembers& oRefData);
};

}  // namespace KVNMath
