#pragma once
// What the user is told where the instrument answers "InitReset" 73 at connect, the group of
// protected parameters open: closed before he agreed to the safe state where the program's own
// record explains it, or offered to be closed where a record of the instrument could not be used.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace KVNFluidConfigDLL {

inline constexpr const char* kConnectionTitle = "Instrument connection";

// What the connection wrote, said where the user declines the safe state afterwards: the group
// closed because a record of the instrument explains it, or because the user agreed to it.
inline constexpr const char* kGroupClosedByRecord =
    "It set \"InitReset\" from 73 to 82: it closed the group of protected parameters (certificate number, "
    "calibration date, fluidset properties, formula type) that its own work cut short had left open, as it "
    "closes it when it finishes such a write.";
inline constexpr const char* kGroupClosedAtUsersWord =
    "It set \"InitReset\" from 73 to 82, as you agreed: it closed the group of protected parameters that an "
    "earlier run of the program may have left open.";

// Said in every question whether to close the group: a write of another program's may hold it open.
inline constexpr const char* kAnotherProgramMayBeWriting =
    "Another program connected to the instrument, on this computer or another, may be writing a fluidset "
    "into it right now: its write of a table keeps the group open across all the table's rows, which on a "
    "slow line takes longer than a wait. Answer Yes only where no other program is connected to the "
    "instrument.";
// Said in every such question's Yes: the instrument is asked again just before.
inline constexpr const char* kUnlessClosedMeanwhile =
    " Where the instrument no longer answers 73 when the program asks it again just before, nothing is "
    "written.";

// The kinds of the program's own work that hold the group open while they write there, and so may
// have left it open where they were cut short.
enum class GroupWork { kLending, kWrite, kRemoval };
// A record that could not be used may be of any kind.
inline constexpr std::array<GroupWork, 3> kEveryGroupWork{GroupWork::kLending, GroupWork::kWrite,
                                                          GroupWork::kRemoval};

// The question whether to close the group, naming the files of the records not used (asFiles).
std::string GroupLeftOpenQuestion(const std::string& sSerialNr, const std::vector<std::string>& asFiles);
// Where the user answered Yes: the fluidset the instrument measures with (counted from 0; nothing
// where it could not be read), and what work of each kind named (none: the program's records named
// none that can have left the group open) may have left in it when it was cut short.
std::string GroupClosedActiveText(std::optional<std::int32_t> lActiveFluidNr,
                                  std::span<const GroupWork> named);
// Where the user answered No: why the instrument may answer so, and the way on.
std::string GroupLeftOpenWarning(const std::vector<std::string>& asFiles);
// Where the user answered Yes but the instrument, asked again just before the write, answered lNow:
// the group was closed meanwhile, and nothing was written.
std::string GroupClosedMeanwhileText(std::int32_t lNow);

}  // namespace KVNFluidConfigDLL
