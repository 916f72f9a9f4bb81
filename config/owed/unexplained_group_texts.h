#pragma once
// What the user is told where the instrument still answers "InitReset" 73 after a wait at connect
// and no record of this program's explains it (it has none, or "InitReset" was seen closed after the
// work it records): the group of protected parameters may have been left
// open by a program on this computer or another, whose line to it was lost while it wrote there.

#include <string>

namespace KVNFluidConfigDLL {

// The question whether to close the group, for the instrument with serial number sSerialNr (empty
// where it does not say). bRecordSeenClosed: the program holds a record of its own work cut short
// there, after which "InitReset" was seen closed.
std::string UnexplainedGroupQuestion(const std::string& sSerialNr, bool bRecordSeenClosed);
// Where the user answered No: why the instrument may answer so, what this program knows of its own
// work there (bRecordSeenClosed as for the question), and the way on.
std::string UnexplainedGroupWarning(bool bRecordSeenClosed);

// What the connection wrote, said where the user declines the safe state afterwards.
inline constexpr const char* kUnexplainedGroupClosed =
    "It set \"InitReset\" from 73 to 82, as you agreed: it closed the group of protected parameters that a "
    "program, on this computer or another, may have left open.";

}  // namespace KVNFluidConfigDLL
