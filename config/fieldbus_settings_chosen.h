#pragma once
// The fieldbus settings the user chose to write into the instrument: its address, and its baud rate
// and parity where he chose to change them, kept from the user's change until the action writes them.

#include <cstdint>
#include <optional>
#include <string>

namespace KVNFluidConfigDLL {

class FieldbusSettingsChosen {
 public:
  // A baud rate or parity the user left as the instrument holds it.
  static constexpr std::int32_t kUnchanged = -1;

  // The settings the user chose; a baud rate or a parity of kUnchanged is not written.
  void Choose(std::int32_t lAddress, std::int32_t lBaudrate, std::int32_t lParity);
  // The option the caller passed in sWarning, taken out of it: a baud rate ("Set: br=<rate>") where
  // the user chose none, or no check of the connection ("Set: vc=False"); any other text stays. Whether
  // the action checks the connection.
  bool TakeOption(std::string& sWarning);

  std::int32_t lAddress() const { return lAddress_; }
  // The baud rate and the parity to write; none where the user left it unchanged.
  std::optional<std::int32_t> Baudrate() const { return Chosen(lBaudrate_); }
  std::optional<std::int32_t> Parity() const { return Chosen(lParity_); }

 private:
  static std::optional<std::int32_t> Chosen(std::int32_t lSetting);

  std::int32_t lAddress_ = 0;
  std::int32_t lBaudrate_ = kUnchanged;
  std::int32_t lParity_ = kUnchanged;
};

}  // namespace KVNFluidConfigDLL
