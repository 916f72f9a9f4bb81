#pragma once
// The instrument every fresh node plays: a digital thermal gas flow controller (identity 7, sensor
// type 3) whose sensor, restriction and valve are in the sample databases, calibrated on air in its
// source fluidset (slot 8), with nitrogen in the active first fluidset and a customer's air
// fluidset in the second. The program connects to it and converts its fluidsets as it would a
// real one; tests change what they need through SetValue.

#include <cstdint>
#include <string>

namespace instrument_sim {

class Instrument;

struct GasController {
  static constexpr std::int64_t kIdentNr = 7;
  static constexpr std::int64_t kSensorCode = 461;
  static constexpr std::int64_t kSensorRev = 3;
  // The restriction by its old combined code, with its number of elements.
  static constexpr std::int64_t kRestrictionCode = 150;
  static constexpr std::int64_t kNxP = 144;
  static constexpr std::int64_t kValveCode = 8;
  static constexpr double kOrificeMm = 0.3;
  static constexpr int kNitrogenSlot = 0;
  static constexpr int kCustomerAirSlot = 1;
  static constexpr int kSourceSlot = 8;

  // "SIM" and the node address in five digits: tells the nodes of one simulator apart.
  static std::string SerialNumberOf(std::uint8_t bytAddress);
  // The identity string: the module type's code, then "SN" (the type can be told from it) and the
  // serial number.
  static std::string IdentityOf(std::uint8_t bytAddress);

  // Gives a node the controller's identity, codes and fluidsets; nitrogen becomes the active one.
  static void Equip(Instrument& node);
};

}  // namespace instrument_sim
