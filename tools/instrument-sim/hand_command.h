#pragma once
// What a person trying the program against the simulator types while it runs, one command a line
// (on the simulator's standard input, or the command pipe tools/run makes for it):
//   power-up [SECONDS]  every node powers up again: "Initreset" 73 while it boots, for SECONDS
//                       (default 5), then its normal operating state (0); its controller runs
//                       again in the mode it powers up in, its valve output released
//   initreset VALUE     every node's "Initreset" set to VALUE (0 to 255), as another program
//                       connected to the instrument sets it

#include <string>
#include <string_view>

#include "tools/instrument-sim/simulator.h"

namespace instrument_sim {

// Carries out one line on the simulator; what it did, or why the line was refused, for the person
// who typed it.
std::string RunHandCommand(Simulator& simulator, std::string_view sLine);

}  // namespace instrument_sim
