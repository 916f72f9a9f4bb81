#pragma once
// How a simulated instrument arranges its parameters: which belong to the active fluidset,
// which select a row of an indexed table, and the values a node holds before it is equipped as
// the instrument it plays (gas_controller.h), which then sets its own.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace instrument_sim {

inline constexpr int kFluidsetCount = 9;

// Values of the safe-state word "Initreset" that a node acts on. A node in its normal operating
// state holds kNormalOperation; one that boots, kProtectedGroupOpen. While it holds kSafeState or
// kProtectedGroupOpen the node takes another active fluidset; the certificate group only while it
// holds kProtectedGroupOpen. kProtectedGroupClosed (as every other value) allows neither; a node
// keeps whatever value was written.
enum SafeStateWord : std::uint8_t {
  kNormalOperation = 0,
  kSafeState = 64,
  kProtectedGroupOpen = 73,
  kProtectedGroupClosed = 82,
};

// The valve output of a node powered up again: its controller drives the valve, no longer held at
// the 0 of the safe state.
inline constexpr std::int64_t kValveOutReleased = 5;

// An index parameter selects one row; the row parameters read and write that row.
struct IndexedTable {
  std::int32_t lIndexNr;
  int iRows;
  std::array<std::int32_t, 4> alRowNrs;  // 0 marks an unused place
  // Writing the first row parameter (a name) selects the row holding that name.
  bool bSelectByName;
};

// A value a node holds until it or a test sets another. iFluidset and iRow of -1 apply to every fluidset or
// row; dNumber is taken for numeric parameters, sText for strings.
struct DefaultValue {
  std::int32_t lNr;
  int iFluidset;
  int iRow;
  double dNumber;
  std::string_view sText;
};

class InstrumentLayout {
 public:
  static bool IsFluidsetParameter(std::int32_t lNr);
  static std::span<const IndexedTable> Tables();
  // The table whose index parameter or row parameter lNr is; nullptr for neither.
  static const IndexedTable* TableOfIndex(std::int32_t lNr);
  static const IndexedTable* TableOfRow(std::int32_t lNr);
  // The first default that applies to the cell; nullptr when the cell starts at zero or empty.
  static const DefaultValue* FindDefault(std::int32_t lNr, int iFluidset, int iRow);
  // Parameters a fresh node refuses to write (measured values).
  static bool IsReadOnlyByDefault(std::int32_t lNr);
  // Fluidset parameters of the certificate group (certificate number and date, fluidset
  // properties word, formula type): written only while the safe-state word opens the group.
  static bool IsProtectedParameter(std::int32_t lNr);
};

}  // namespace instrument_sim
