#pragma once
// One instrument read or write as it travels from a conversation through the queue to the
// driver and back: where it goes, what it carries and how it ended.

#include <cstdint>

#include "automation/variant.h"

namespace KVNBusComTalnetDLL {

class clsMessage {
 public:
  std::int16_t iMsgId() const { return iMsgId_; }
  void iMsgId(std::int16_t value) { iMsgId_ = value; }
  std::uint8_t bytMsgType() const { return bytMsgType_; }
  void bytMsgType(std::uint8_t value) { bytMsgType_ = value; }
  std::uint8_t bytNode() const { return bytNode_; }
  void bytNode(std::uint8_t value) { bytNode_ = value; }
  std::uint8_t bytProc() const { return bytProc_; }
  void bytProc(std::uint8_t value) { bytProc_ = value; }
  std::uint8_t bytParm() const { return bytParm_; }
  void bytParm(std::uint8_t value) { bytParm_ = value; }
  std::uint8_t bytParmType() const { return bytParmType_; }
  void bytParmType(std::uint8_t value) { bytParmType_ = value; }
  std::uint8_t bytStrLen() const { return bytStrLen_; }
  void bytStrLen(std::uint8_t value) { bytStrLen_ = value; }
  // The value is copied in and out; the message never shares the caller's value.
  automation::Variant vntValue() const { return vntValue_; }
  void vntValue(const automation::Variant& value) { vntValue_ = value; }
  std::uint8_t bytMsgStatus() const { return bytMsgStatus_; }
  void bytMsgStatus(std::uint8_t value) { bytMsgStatus_ = value; }
  std::int16_t iErrVal() const { return iErrVal_; }
  void iErrVal(std::int16_t value) { iErrVal_ = value; }

 private:
  std::int16_t iMsgId_ = 0;
  std::uint8_t bytMsgType_ = 0;
  std::uint8_t bytNode_ = 0;
  std::uint8_t bytProc_ = 0;
  std::uint8_t bytParm_ = 0;
  std::uint8_t bytParmType_ = 0;
  std::uint8_t bytStrLen_ = 0;
  automation::Variant vntValue_;
  std::uint8_t bytMsgStatus_ = 0;
  std::int16_t iErrVal_ = 0;
};

}  // namespace KVNBusComTalnetDLL
