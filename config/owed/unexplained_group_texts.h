#pragma once
// What the user is told where the instrument still answers "InitReset" 73 after a wait at connect
// and no record of this program's explains it (it has none, or "InitReset" was seen closed after the
// work it records): the group of protected parameters may have been left
// open by a program on this computer or another, whose line to it was lost while it wrote there.

#include <string>

namespace KVNFluidConfigDLL {

// What this program's records of its own work cut short at the instrument say of the group: there
// are none, "InitReset" was seen closed after that work, or that work left other values open than
// the group's.
enum class OwnRecordOfTheGroup { kNone, kSeenClosedSince, kLeftOtherValues };

// The question whether to close the group, for the instrument with serial number sSerialNr (empty
// where it does not say), with what the program's records say of it.
std::string UnexplainedGroupQuestion(const std::string& sSerialNr, OwnRecordOfTheGroup record);
// Where the user answered No: why the instrument may answer so, what this program's records say of
// its own work there (as for the question), and the way on.
std::string UnexplainedGroupWarning(OwnRecordOfTheGroup record);

// What the connection wrote, said where the user declines the safe state afterwards.
inline constexpr const char* kUnexplainedGroupClosed =
    "It set \"InitReset\" from 73 to 82, as you agreed: it closed the group of protected parameters that a "
    "program, on this computer or another, may have left open.";

}  // namespace KVNFluidConfigDLL
