#pragma once
// The interface card's place among the ports on a system that has no card device: it never
// opens, so a communication asked of it ends with the card's "did not open" code.

#include "bus/driver/network_configuration.h"
#include "bus/driver/port.h"

namespace talnet32 {

class AbsentCardPort : public Port {
 public:
  explicit AbsentCardPort(const NetworkConfiguration& network) : network_(network) {}

  int Open() override;
  int Close() override;
  int Reopen() override;
  std::uint8_t Frame(const Protocol&, std::uint8_t) override { return 0; }
  bool Write() override;
  bool Receive() override { return false; }
  bool IsAnswerReady() override { return false; }
  bool GetAnswerHeader(std::uint8_t&, std::uint8_t&) override { return false; }
  std::uint8_t Unframe(Protocol&, std::uint8_t&) override { return 0; }
  void ResetReceive() override {}
  std::string PortName() const override { return network_.deviceName(); }
  bool IsSerial() const override { return false; }

 private:
  const NetworkConfiguration& network_;
};

}  // namespace talnet32
