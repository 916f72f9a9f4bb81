#pragma once
// The exports of libpelorix.so, the fluid-property library: fluid handles, property values at a
// temperature in K and an absolute pressure in bar, phases, the name table and the records the
// library reads and fills.
//
// Every integer is 32 bits, every real a double; records use 4-byte packing, little-endian. Texts
// are 8-bit, ISO 8859-1 (Latin-1): the one text byte outside ASCII is the degree sign of a mixture
// text, PELORIX_DEGREE_SIGN. Negative results are error codes (PELORIX_ERROR_...); GetFLEString
// gives their texts. No call writes past the sizes given here, and a handle that is negative,
// disposed or never made is refused with PELORIX_ERROR_INVALID_HANDLE.

#include <stdint.h>  // NOLINT(modernize-deprecated-headers): C programs include this header too

#ifdef __cplusplus
extern "C" {
#endif

#define PELORIX_EXPORT __attribute__((visibility("default")))

// Sizes of the out buffers that have no size argument.
#define PELORIX_VERSION_CAPACITY 10      // PelorixVersion, PelorixDatabaseVersion: NUL padded
#define PELORIX_ERROR_TEXT_CAPACITY 255  // GetFLEString: NUL-terminated within 255 bytes
#define PELORIX_MIX_INFO_CAPACITY 1024   // CreateMixtureInfo, CreateMixInfo: NUL-terminated

// The degree sign of "°C" in a mixture text, one byte.
#define PELORIX_DEGREE_SIGN '\xB0'

// Property codes of Calculate, with the unit of the value it returns. A gas code asked in the
// liquid region (and a liquid code in the gas region) gives the value of that phase extrapolated.
// Below a fluid's triple point there is no liquid: its liquid codes, the vapour pressure, the
// vapour temperature and the enthalpy of vaporisation (and the kinematic viscosity where the phase
// found is not a gas) give PELORIX_ERROR_BELOW_TRIPLE_POINT.
#define PELORIX_VAPOUR_PRESSURE 3       // bar, at the temperature (the pressure is not used)
#define PELORIX_CV_GAS 5                // kJ/(kg K)
#define PELORIX_KINEMATIC_VISCOSITY 6   // m2/s, of the phase found at the conditions
#define PELORIX_CV_LIQUID 7             // kJ/(kg K)
#define PELORIX_VAPOUR_ENTHALPY 15      // kJ/kg, enthalpy of vaporisation at the temperature
#define PELORIX_DENSITY_GAS 16          // kg/m3
#define PELORIX_DENSITY_LIQUID 17       // kg/m3
#define PELORIX_CP_GAS 18               // kJ/(kg K)
#define PELORIX_CP_LIQUID 19            // kJ/(kg K)
#define PELORIX_VISCOSITY_GAS 20        // Pa s
#define PELORIX_VISCOSITY_LIQUID 21     // Pa s
#define PELORIX_CONDUCTIVITY_GAS 22     // W/(m K)
#define PELORIX_CONDUCTIVITY_LIQUID 23  // W/(m K)
#define PELORIX_MOLAR_MASS 25           // kg/mol (temperature and pressure not used)
#define PELORIX_VAPOUR_TEMPERATURE 26   // K, at the pressure (the temperature is not used)

// Phases of GetFluidPhase.
#define PELORIX_PHASE_LIQUID 0
#define PELORIX_PHASE_GAS 1
#define PELORIX_PHASE_SUPERCRITICAL_LIQUID 2  // above the critical pressure, denser than critical
#define PELORIX_PHASE_SUPERCRITICAL_GAS 3     // above the critical temperature, less dense
#define PELORIX_PHASE_OUTSIDE_RANGE 4
#define PELORIX_PHASE_MIXED 5  // a mixture between its dew and bubble points

// Error codes.
#define PELORIX_ERROR_INVALID_HANDLE (-1)
#define PELORIX_ERROR_UNKNOWN_FLUID (-2)
#define PELORIX_ERROR_NO_FREE_HANDLE (-3)
#define PELORIX_ERROR_NO_FLUID_DATA (-4)
#define PELORIX_ERROR_UNKNOWN_PROPERTY (-5)
#define PELORIX_ERROR_TEMPERATURE_RANGE (-6)
#define PELORIX_ERROR_PRESSURE_RANGE (-7)
#define PELORIX_ERROR_ABOVE_CRITICAL (-8)
#define PELORIX_ERROR_MIXTURE_PROPERTY (-9)
#define PELORIX_ERROR_MIXTURE_COUNT (-10)
#define PELORIX_ERROR_MIXTURE_MODE (-11)
#define PELORIX_ERROR_MIXTURE_COMPONENT (-12)
#define PELORIX_ERROR_MIXTURE_FRACTION (-13)
#define PELORIX_ERROR_MIXTURE_SUM (-14)
#define PELORIX_ERROR_MIXTURE_CONDITIONS (-15)
#define PELORIX_ERROR_INVALID_ARGUMENT (-16)
#define PELORIX_ERROR_NO_SOLUTION (-17)
#define PELORIX_ERROR_DATA_FILE (-18)
#define PELORIX_ERROR_NAME_INDEX (-19)
#define PELORIX_ERROR_INTERNAL (-20)
#define PELORIX_ERROR_BELOW_TRIPLE_POINT (-21)  // a liquid property of a fluid below its triple point

// Mixture modes of the mixture records.
#define PELORIX_MIX_VOLUME 1  // volume fractions at the record's temperature and pressure
#define PELORIX_MIX_MASS 3
#define PELORIX_MIX_MOLE 5
#define PELORIX_MAX_COMPONENTS 16

#pragma pack(push, 4)
// C programs include this header too, so the records are C structs.
// NOLINTBEGIN(modernize-use-using)

// One entry of the name table: the fluid's name, and from the second character on one long name
// of it; all three fields are blank padded, the third is blank.
typedef struct PelorixFluidName {
  char name[15];
  char longName[50];
  char extra[15];
} PelorixFluidName;

// A component of a mixture: the name, a NUL and blanks (a name of the field's width has no NUL).
typedef struct PelorixMixtureItem {
  char name[16];
  double fraction;
} PelorixMixtureItem;

typedef struct PelorixMixItem {
  char name[12];
  double fraction;
} PelorixMixItem;

// The mixture record; items behind the count hold an empty name and the fraction 0. Fractions are
// not negative and count in proportion to their sum, which need not be 1.
typedef struct PelorixMixture {
  int32_t count;
  double temperatureK;  // of the volume fractions
  double pressureBar;   // of the volume fractions
  int32_t mode;         // PELORIX_MIX_...
  PelorixMixtureItem items[PELORIX_MAX_COMPONENTS];
} PelorixMixture;

// The same with names of at most 12 characters, as the library's older callers pass it.
typedef struct PelorixMix {
  int32_t count;
  double temperatureK;
  double pressureBar;
  int32_t mode;
  PelorixMixItem items[PELORIX_MAX_COMPONENTS];
} PelorixMix;

// The constants of a fluid (of a mixture: its mole-fraction averages and pseudo-critical data).
// Polynomials are fits over [lowestTemperatureK, highestTemperatureK] unless temperatures of
// their own are given.
typedef struct PelorixIntrinsic {
  double boilingPointK;  // at 1.01325 bar
  double criticalTemperatureK;
  double criticalPressureBar;
  double acentricFactor;
  double molarMassKgMol;
  double cpA, cpB, cpC, cpD;  // ideal-gas cp, kJ/(kg K) = A + B T + C T^2 + D T^3
  double criticalVolumeM3Mol;
  double criticalCompressibility;
  double dipoleMomentDebye;
  double epsilonOverKK;  // Lennard-Jones energy over Boltzmann's constant, K
  double sigmaAngstrom;  // Lennard-Jones diameter
  double unused112[2];
  double associationFactor;   // kappa of the transport method
  double vpA, vpB, vpC, vpD;  // ln(p/pc) = (A t + B t^1.5 + C t^2.5 + D t^5) / Tr, t = 1 - Tr
  double lowestTemperatureK;
  double highestTemperatureK;
  double cplA, cplB, cplC;  // liquid cp, kJ/(kg K) = A + B T + C T^2 over [cplTn, cplTx]
  double cplTn, cplTx;
  double enthalpyOfFormation;     // not held: 0
  double gibbsEnergyOfFormation;  // not held: 0
  double unused240[2];
  double radiusOfGyration;  // not held: 0
  double kappaRadius;       // not held: 0
  char casNumber[11];
  char longName[51];
  char flags[11];  // the model: "GERG-2008" or "PR-VT", blank padded
  char padding345[3];
  double lambdaA, lambdaB, lambdaC;  // liquid conductivity, W/(m K) = A + B T + C T^2 over [T1, T2]
  double lambdaT1, lambdaT2;
  double muA, muB, muC, muD;  // liquid viscosity, ln(Pa s) = A + B / T + C T + D T^2 over [T1, T2]
  double muT1, muT2;
  char name[16];
} PelorixIntrinsic;

// NOLINTEND(modernize-use-using)
#pragma pack(pop)

// Library and data.
PELORIX_EXPORT int32_t SetFluidDir(const char* folder);  // reads the fluid data file there
PELORIX_EXPORT int32_t PelorixVersion(char* version);
PELORIX_EXPORT int32_t PelorixDatabaseVersion(char* version);
PELORIX_EXPORT int32_t GetNumberOfFluidNames(void);
PELORIX_EXPORT int32_t GetFluidNameStruct(PelorixFluidName* entry, int32_t index);

// Handles: the lowest free number from the first one on.
PELORIX_EXPORT int32_t CreateNewFluidHandle(const char* name);
PELORIX_EXPORT int32_t CreateMixture(const PelorixMixture* mixture);
PELORIX_EXPORT int32_t CreateMix(const PelorixMix* mixture);
PELORIX_EXPORT int32_t DisposeFluidHandle(int32_t* handle);  // sets *handle to -1 when freed
PELORIX_EXPORT int32_t GetNrOfFluidHandles(void);
PELORIX_EXPORT int32_t GetMaxFluidHandles(void);

// Properties.
PELORIX_EXPORT int32_t Calculate(int32_t handle, int32_t property, double temperatureK, double pressureBar,
                                 double* value);
PELORIX_EXPORT int32_t GetFluidPhase(int32_t handle, double temperatureK, double pressureBar);
PELORIX_EXPORT int32_t GetFLEString(int32_t handle, int32_t code, char* text);
PELORIX_EXPORT int32_t GetIntrinsicProperties(int32_t handle, PelorixIntrinsic* record);

// The mixture text: "** Mix [mol %] = 50% N2 + 50% O2", "** Mix [mass %] = ...",
// "** Mix [vol % at 20 °C, 1013.25 hPa] = ...".
PELORIX_EXPORT int32_t CreateMixtureInfo(char* text, const PelorixMixture* mixture);
PELORIX_EXPORT int32_t CreateMixInfo(char* text, const PelorixMix* mixture);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(PelorixFluidName) == 80);
static_assert(sizeof(PelorixMixtureItem) == 24);
static_assert(sizeof(PelorixMixItem) == 20);
static_assert(sizeof(PelorixMixture) == 408);
static_assert(sizeof(PelorixMix) == 344);
static_assert(sizeof(PelorixIntrinsic) == 452);
#else
_Static_assert(sizeof(PelorixFluidName) == 80, "name record");
_Static_assert(sizeof(PelorixMixture) == 408, "mixture record");
_Static_assert(sizeof(PelorixMix) == 344, "older mixture record");
_Static_assert(sizeof(PelorixIntrinsic) == 452, "intrinsic record");
#endif
