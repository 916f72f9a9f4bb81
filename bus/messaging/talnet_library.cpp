#include "bus/messaging/talnet_library.h"

#include <dlfcn.h>

#include "automation/runtime_error.h"
#include "bus/driver/talnet32.h"

namespace KVNBusComTalnetDLL {

namespace {

// VB's "File not found" is what a caller sees for a driver library that cannot be loaded.
constexpr std::int32_t kLibraryNotLoaded = automation::error::kFileNotFound;
constexpr const char* kSource = "KVNBusComTalnetDLL";

}  // namespace

// The C entry points, typed by the driver's own declarations; the library itself is loaded at run
// time, never linked.
struct TalnetLibrary::Entries {
  decltype(&::OpenDLL) OpenDLL;
  decltype(&::CloseDLL) CloseDLL;
  decltype(&::OpenCommunication) OpenCommunication;
  decltype(&::CloseCommunication) CloseCommunication;
  decltype(&::GetError) GetError;
  decltype(&::ConfigureChaining) ConfigureChaining;
  decltype(&::GetVornConfig) GetVornConfig;
  decltype(&::ConfigureVorn) ConfigureVorn;
  decltype(&::ConfigureRS232) ConfigureRS232;
  decltype(&::ReadChar) ReadChar;
  decltype(&::ReadInt) ReadInt;
  decltype(&::ReadFloat) ReadFloat;
  decltype(&::ReadLong) ReadLong;
  decltype(&::ReadString) ReadString;
  decltype(&::WriteChar) WriteChar;
  decltype(&::WriteInt) WriteInt;
  decltype(&::WriteFloat) WriteFloat;
  decltype(&::WriteLong) WriteLong;
  decltype(&::WriteString) WriteString;
  decltype(&::CheckReceivedMsg) CheckReceivedMsg;
  decltype(&::GetStatus) GetStatus;
  decltype(&::GetChar) GetChar;
  decltype(&::GetInt) GetInt;
  decltype(&::GetFloat) GetFloat;
  decltype(&::GetLong) GetLong;
  decltype(&::GetString) GetString;
  decltype(&::RemoveMsg) RemoveMsg;
  decltype(&::GetCommunication) GetCommunication;
  decltype(&::GetNrPorts) GetNrPorts;
  decltype(&::GetPort) GetPort;
};

namespace {

template <typename Function>
void Resolve(void* handle, const std::string& sPath, const char* name, Function& entry) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    throw automation::RuntimeError(kLibraryNotLoaded, kSource,
                                   "The driver library " + sPath + " has no entry point " + name + ".");
  }
  entry = reinterpret_cast<Function>(symbol);
}

void ResolveAll(void* handle, const std::string& sPath, auto& e) {
  Resolve(handle, sPath, "OpenDLL", e.OpenDLL);
  Resolve(handle, sPath, "CloseDLL", e.CloseDLL);
  Resolve(handle, sPath, "OpenCommunication", e.OpenCommunication);
  Resolve(handle, sPath, "CloseCommunication", e.CloseCommunication);
  Resolve(handle, sPath, "GetError", e.GetError);
  Resolve(handle, sPath, "ConfigureChaining", e.ConfigureChaining);
  Resolve(handle, sPath, "GetVornConfig", e.GetVornConfig);
  Resolve(handle, sPath, "ConfigureVorn", e.ConfigureVorn);
  Resolve(handle, sPath, "ConfigureRS232", e.ConfigureRS232);
  Resolve(handle, sPath, "ReadChar", e.ReadChar);
  Resolve(handle, sPath, "ReadInt", e.ReadInt);
  Resolve(handle, sPath, "ReadFloat", e.ReadFloat);
  Resolve(handle, sPath, "ReadLong", e.ReadLong);
  Resolve(handle, sPath, "ReadString", e.ReadString);
  Resolve(handle, sPath, "WriteChar", e.WriteChar);
  Resolve(handle, sPath, "WriteInt", e.WriteInt);
  Resolve(handle, sPath, "WriteFloat", e.WriteFloat);
  Resolve(handle, sPath, "WriteLong", e.WriteLong);
  Resolve(handle, sPath, "WriteString", e.WriteString);
  Resolve(handle, sPath, "CheckReceivedMsg", e.CheckReceivedMsg);
  Resolve(handle, sPath, "GetStatus", e.GetStatus);
  Resolve(handle, sPath, "GetChar", e.GetChar);
  Resolve(handle, sPath, "GetInt", e.GetInt);
  Resolve(handle, sPath, "GetFloat", e.GetFloat);
  Resolve(handle, sPath, "GetLong", e.GetLong);
  Resolve(handle, sPath, "GetString", e.GetString);
  Resolve(handle, sPath, "RemoveMsg", e.RemoveMsg);
  Resolve(handle, sPath, "GetCommunication", e.GetCommunication);
  Resolve(handle, sPath, "GetNrPorts", e.GetNrPorts);
  Resolve(handle, sPath, "GetPort", e.GetPort);
}

}  // namespace

TalnetLibrary::TalnetLibrary(const std::string& sPath) : entries_(std::make_unique<Entries>()) {
  handle_ = dlopen(sPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw automation::RuntimeError(kLibraryNotLoaded, kSource,
                                   "The driver library " + sPath + " cannot be loaded" +
                                       (reason != nullptr ? std::string(": ") + reason : std::string()) +
                                       ".");
  }
  try {
    ResolveAll(handle_, sPath, *entries_);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

TalnetLibrary::~TalnetLibrary() { dlclose(handle_); }

std::int16_t TalnetLibrary::OpenDLL(std::int32_t ignored) { return entries_->OpenDLL(ignored); }
std::int16_t TalnetLibrary::CloseDLL(std::int16_t id) { return entries_->CloseDLL(id); }
std::int16_t TalnetLibrary::OpenCommunication(const char* sInterface) {
  return entries_->OpenCommunication(sInterface);
}
std::int16_t TalnetLibrary::CloseCommunication() { return entries_->CloseCommunication(); }
std::int16_t TalnetLibrary::GetError() { return entries_->GetError(); }
std::int16_t TalnetLibrary::ConfigureChaining(std::uint8_t bytChainProc, std::uint8_t bytChainParm) {
  return entries_->ConfigureChaining(bytChainProc, bytChainParm);
}
std::int16_t TalnetLibrary::GetVornConfig(std::uint8_t* byt0, std::uint8_t* byt1, std::uint8_t* byt2,
                                          std::uint8_t* byt3, std::uint8_t* byt4, std::uint8_t* byt6,
                                          std::uint8_t* byt5, char* sDeviceName) {
  return entries_->GetVornConfig(byt0, byt1, byt2, byt3, byt4, byt6, byt5, sDeviceName);
}
std::int16_t TalnetLibrary::ConfigureVorn(std::uint8_t byt0, std::uint8_t byt1, std::uint8_t byt2,
                                          std::uint8_t byt3, std::uint8_t byt4, std::uint8_t byt6,
                                          std::uint8_t byt5, const char* sDeviceName) {
  return entries_->ConfigureVorn(byt0, byt1, byt2, byt3, byt4, byt6, byt5, sDeviceName);
}
std::int16_t TalnetLibrary::ConfigureRS232(const char* sName, std::int16_t iBaudCode) {
  return entries_->ConfigureRS232(sName, iBaudCode);
}
std::int16_t TalnetLibrary::ReadChar(std::int16_t id, std::int32_t window, std::uint8_t node,
                                     std::uint8_t proc, std::uint8_t parm, std::int16_t iMsgId) {
  return entries_->ReadChar(id, window, node, proc, parm, iMsgId);
}
std::int16_t TalnetLibrary::ReadInt(std::int16_t id, std::int32_t window, std::uint8_t node,
                                    std::uint8_t proc, std::uint8_t parm, std::int16_t iMsgId) {
  return entries_->ReadInt(id, window, node, proc, parm, iMsgId);
}
std::int16_t TalnetLibrary::ReadFloat(std::int16_t id, std::int32_t window, std::uint8_t node,
                                      std::uint8_t proc, std::uint8_t parm, std::int16_t iMsgId) {
  return entries_->ReadFloat(id, window, node, proc, parm, iMsgId);
}
std::int16_t TalnetLibrary::ReadLong(std::int16_t id, std::int32_t window, std::uint8_t node,
                                     std::uint8_t proc, std::uint8_t parm, std::int16_t iMsgId) {
  return entries_->ReadLong(id, window, node, proc, parm, iMsgId);
}
std::int16_t TalnetLibrary::ReadString(std::int16_t id, std::int32_t window, std::uint8_t node,
                                       std::uint8_t proc, std::uint8_t parm, std::uint8_t bytStrLen,
                                       std::int16_t iMsgId) {
  return entries_->ReadString(id, window, node, proc, parm, bytStrLen, iMsgId);
}
std::int16_t TalnetLibrary::WriteChar(std::int16_t id, std::int32_t window, std::uint8_t node,
                                      std::uint8_t proc, std::uint8_t parm, std::int32_t value,
                                      std::int16_t iMsgId) {
  return entries_->WriteChar(id, window, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::WriteInt(std::int16_t id, std::int32_t window, std::uint8_t node,
                                     std::uint8_t proc, std::uint8_t parm, std::int32_t value,
                                     std::int16_t iMsgId) {
  return entries_->WriteInt(id, window, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::WriteFloat(std::int16_t id, std::int32_t window, std::uint8_t node,
                                       std::uint8_t proc, std::uint8_t parm, float value,
                                       std::int16_t iMsgId) {
  return entries_->WriteFloat(id, window, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::WriteLong(std::int16_t id, std::int32_t window, std::uint8_t node,
                                      std::uint8_t proc, std::uint8_t parm, std::int32_t value,
                                      std::int16_t iMsgId) {
  return entries_->WriteLong(id, window, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::WriteString(std::int16_t id, std::int32_t window, std::uint8_t node,
                                        std::uint8_t proc, std::uint8_t parm, std::uint8_t bytStrLen,
                                        const char* sText, std::int16_t iMsgId) {
  return entries_->WriteString(id, window, node, proc, parm, bytStrLen, sText, iMsgId);
}
std::int16_t TalnetLibrary::CheckReceivedMsg(std::int16_t id, std::uint8_t* node, std::uint8_t* proc,
                                             std::uint8_t* parm, std::uint8_t* kind, std::uint8_t* type,
                                             std::int16_t* iMsgId) {
  return entries_->CheckReceivedMsg(id, node, proc, parm, kind, type, iMsgId);
}
std::int16_t TalnetLibrary::GetStatus(std::int16_t id, std::uint8_t node, std::uint8_t proc,
                                      std::uint8_t parm, std::uint8_t* status, std::int16_t* iMsgId) {
  return entries_->GetStatus(id, node, proc, parm, status, iMsgId);
}
std::int16_t TalnetLibrary::GetChar(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                    std::uint8_t* value, std::int16_t* iMsgId) {
  return entries_->GetChar(id, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::GetInt(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                   std::int16_t* value, std::int16_t* iMsgId) {
  return entries_->GetInt(id, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::GetFloat(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                     float* value, std::int16_t* iMsgId) {
  return entries_->GetFloat(id, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::GetLong(std::int16_t id, std::uint8_t node, std::uint8_t proc, std::uint8_t parm,
                                    std::int32_t* value, std::int16_t* iMsgId) {
  return entries_->GetLong(id, node, proc, parm, value, iMsgId);
}
std::int16_t TalnetLibrary::GetString(std::int16_t id, std::uint8_t node, std::uint8_t proc,
                                      std::uint8_t parm, std::int16_t* iMsgId, char* sText,
                                      std::uint8_t* bytLength) {
  return entries_->GetString(id, node, proc, parm, iMsgId, sText, bytLength);
}
std::int16_t TalnetLibrary::RemoveMsg(std::int16_t id, std::uint8_t node, std::uint8_t proc,
                                      std::uint8_t parm) {
  return entries_->RemoveMsg(id, node, proc, parm);
}
std::int16_t TalnetLibrary::GetCommunication() { return entries_->GetCommunication(); }
std::int16_t TalnetLibrary::GetNrPorts() { return entries_->GetNrPorts(); }
std::int16_t TalnetLibrary::GetPort(std::int16_t index, std::int16_t capacity, std::uint8_t* busy,
                                    char* name) {
  return entries_->GetPort(index, capacity, busy, name);
}

}  // namespace KVNBusComTalnetDLL
