// instrument-sim: plays the RS232 converter and its instrument nodes on a new pseudo-terminal.
// Prints the terminal's path, then serves it until interrupted, taking commands on its standard
// input meanwhile (hand_command.h).

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "tools/instrument-sim/hand_command.h"
#include "tools/instrument-sim/pty_simulator.h"

namespace {

constexpr std::string_view kUsage =
    "usage: instrument-sim [--converter-address N] [--node N]... [--host-buffers N] [--baud N]\n"
    "                      [--turnaround-ms N] [--role gas-controller|family] [--fieldbus modbus|devicenet]\n"
    "  --converter-address N  node address of the instrument carrying the RS232 converter (default 3;\n"
    "                         0 plays a converter without an address)\n"
    "  --node N               a further instrument node at address N (1 to 125), repeatable\n"
    "  --host-buffers N       telegrams the converter holds at once (default 5)\n"
    "  --baud N               pace the bytes both ways as a line at N baud does, 10 bit times a byte\n"
    "                         (default: as fast as the terminal takes them)\n"
    "  --turnaround-ms N      the instrument's pause between a request's last byte and its answer\n"
    "                         (default 0)\n"
    "  --role R               the instrument every node plays: gas-controller (default), or family, a\n"
    "                         family instrument that calculates fluidsets itself\n"
    "  --fieldbus F           a fieldbus interface every node carries besides its RS232 line: modbus\n"
    "                         (address 1, 19200 baud, even parity) or devicenet (MAC-ID 63, 125000\n"
    "                         baud); the program's fieldbus settings window changes it (default: none)\n"
    "while it runs, one command a line on standard input:\n"
    "  power-up [SECONDS]     every node powers up again: \"Initreset\" 73 while it boots (default 5 s),\n"
    "                         then 0; its controller runs again in the mode it powers up in, its\n"
    "                         valve output released\n"
    "  initreset VALUE        every node's \"Initreset\" set to VALUE, as another program would\n";

// How often the command reader looks whether the simulator ends.
constexpr int kStopPollMs = 200;

constexpr std::pair<std::string_view, instrument_sim::Role> kRoles[] = {
    {"gas-controller", instrument_sim::Role::kGasController},
    {"family", instrument_sim::Role::kFamilyController},
};

std::optional<instrument_sim::Role> RoleNamed(std::string_view sName) {
  for (const auto& [sRole, role] : kRoles) {
    if (sRole == sName) return role;
  }
  return std::nullopt;
}

bool ParseNumber(const char* text, long iLow, long iHigh, long& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < iLow || number > iHigh) return false;
  value = number;
  return true;
}

bool ParseArguments(int argc, char** argv, instrument_sim::SimulatorConfig& config,
                    instrument_sim::LinePace& pace) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    long number = 0;
    if (option == "--converter-address" && ParseNumber(value, 0, 125, number)) {
      config.bytConverterAddress = static_cast<std::uint8_t>(number);
    } else if (option == "--node" && ParseNumber(value, 1, 125, number)) {
      config.abyMoreNodes.push_back(static_cast<std::uint8_t>(number));
    } else if (option == "--host-buffers" && ParseNumber(value, 1, 255, number)) {
      config.bytHostBuffers = static_cast<std::uint8_t>(number);
    } else if (option == "--baud" && ParseNumber(value, 1, 4'000'000, number)) {
      pace.uBaudRate = static_cast<std::uint32_t>(number);
    } else if (option == "--role" && RoleNamed(value)) {
      config.role = *RoleNamed(value);
    } else if (option == "--fieldbus" && instrument_sim::FieldbusInterface::Named(value)) {
      config.fieldbus = *instrument_sim::FieldbusInterface::Named(value);
    } else if (option == "--turnaround-ms" && ParseNumber(value, 0, 60'000, number)) {
      pace.turnaround = std::chrono::milliseconds(number);
    } else {
      return false;
    }
  }
  return true;
}

// Reads commands from standard input until it ends or `stop` is set, answering each on standard
// error.
void ServeHandCommands(instrument_sim::PtySimulator& simulator, const std::atomic<bool>& stop) {
  std::string sPending;
  while (!stop) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, kStopPollMs) <= 0) continue;
    char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) return;
    sPending.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t uEnd = sPending.find('\n'); uEnd != std::string::npos; uEnd = sPending.find('\n')) {
      const std::string sLine = sPending.substr(0, uEnd);
      sPending.erase(0, uEnd + 1);
      const std::string sAnswer = simulator.WithSimulator(
          [&](instrument_sim::Simulator& sim) { return instrument_sim::RunHandCommand(sim, sLine); });
      std::fprintf(stderr, "instrument-sim: %s\n", sAnswer.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  instrument_sim::SimulatorConfig config;
  instrument_sim::LinePace pace;
  if (!ParseArguments(argc, argv, config, pace)) {
    std::fputs(kUsage.data(), stderr);
    return 2;
  }
  // Blocked before the serving thread starts, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    instrument_sim::PtySimulator simulator(config, pace);
    simulator.Start();
    std::printf("%s\n", simulator.SlavePath().c_str());
    std::fflush(stdout);
    std::atomic<bool> stop{false};
    std::thread commands([&] { ServeHandCommands(simulator, stop); });
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stop = true;
    commands.join();
    simulator.Stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "instrument-sim: %s\n", error.what());
    return 1;
  }
  return 0;
}
