// instrument-sim: plays the RS232 converter and its instrument nodes on a new pseudo-terminal.
// Prints the terminal's path, then serves it until interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "tools/instrument-sim/pty_simulator.h"

namespace {

constexpr std::string_view kUsage =
    "usage: instrument-sim [--converter-address N] [--node N]... [--host-buffers N]\n"
    "  --converter-address N  node address of the instrument carrying the RS232 converter (default 3;\n"
    "                         0 plays a converter without an address)\n"
    "  --node N               a further instrument node at address N (1 to 125), repeatable\n"
    "  --host-buffers N       telegrams the converter holds at once (default 5)\n";

bool ParseByte(const char* text, int iLow, int iHigh, std::uint8_t& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < iLow || number > iHigh) return false;
  value = static_cast<std::uint8_t>(number);
  return true;
}

bool ParseArguments(int argc, char** argv, instrument_sim::SimulatorConfig& config) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    std::uint8_t byte = 0;
    if (option == "--converter-address" && ParseByte(value, 0, 125, byte)) {
      config.bytConverterAddress = byte;
    } else if (option == "--node" && ParseByte(value, 1, 125, byte)) {
      config.abyMoreNodes.push_back(byte);
    } else if (option == "--host-buffers" && ParseByte(value, 1, 255, byte)) {
      config.bytHostBuffers = byte;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  instrument_sim::SimulatorConfig config;
  if (!ParseArguments(argc, argv, config)) {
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
    instrument_sim::PtySimulator simulator(config);
    simulator.Start();
    std::printf("%s\n", simulator.SlavePath().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    simulator.Stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "instrument-sim: %s\n", error.what());
    return 1;
  }
  return 0;
}
