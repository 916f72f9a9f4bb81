#include "tools/instrument-sim/parameter_value.h"

#include <bit>
#include <cmath>
#include <stdexcept>

#include "bus/messaging/parameter_descriptor.h"

namespace instrument_sim {
namespace {

using KVNBusComTalnetDLL::ParameterType;

std::int64_t WholeNumber(const ParameterValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) return std::llround(*real);
  throw std::invalid_argument("a text is no value for a numeric parameter");
}

std::int64_t CheckedRange(std::int64_t number, std::int64_t low, std::int64_t high) {
  if (number < low || number > high) {
    throw std::invalid_argument("value " + std::to_string(number) + " is outside " + std::to_string(low) +
                                " to " + std::to_string(high));
  }
  return number;
}

Bytes BigEndian(std::uint32_t bits, int iBytes) {
  Bytes out;
  for (int shift = (iBytes - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(bits >> shift));
  return out;
}

std::uint32_t FromBigEndian(const Bytes& raw) {
  std::uint32_t bits = 0;
  for (std::uint8_t byte : raw) bits = (bits << 8) | byte;
  return bits;
}

}  // namespace

Bytes EncodeParameterValue(std::uint8_t bytParmType, const ParameterValue& value) {
  switch (bytParmType) {
    case ParameterType::kChar:
      return {static_cast<std::uint8_t>(CheckedRange(WholeNumber(value), 0, 255))};
    case ParameterType::kInt:
      return BigEndian(static_cast<std::uint32_t>(CheckedRange(WholeNumber(value), -32768, 65535)), 2);
    case ParameterType::kFloat: {
      if (std::holds_alternative<std::string>(value)) throw std::invalid_argument("a text is no float value");
      const double real = std::holds_alternative<double>(value)
                              ? std::get<double>(value)
                              : static_cast<double>(std::get<std::int64_t>(value));
      return BigEndian(std::bit_cast<std::uint32_t>(static_cast<float>(real)), 4);
    }
    case ParameterType::kLong:
      return BigEndian(static_cast<std::uint32_t>(CheckedRange(WholeNumber(value), INT32_MIN, INT32_MAX)), 4);
    default: {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw std::invalid_argument("a string parameter takes a text");
      return Bytes(text->begin(), text->end());
    }
  }
}

ParameterValue DecodeParameterValue(std::uint8_t bytParmType, const Bytes& raw) {
  switch (bytParmType) {
    case ParameterType::kChar:
      return std::int64_t{raw.at(0)};
    case ParameterType::kInt:
      return std::int64_t{static_cast<std::int16_t>(FromBigEndian(raw))};
    case ParameterType::kFloat:
      return static_cast<double>(std::bit_cast<float>(FromBigEndian(raw)));
    case ParameterType::kLong:
      return std::int64_t{static_cast<std::int32_t>(FromBigEndian(raw))};
    default:
      return std::string(raw.begin(), raw.end());
  }
}

}  // namespace instrument_sim
