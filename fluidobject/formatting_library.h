#pragma once
// The formatting library libkvndll.so, loaded by the absolute path of its file and unloaded when
// the object ends; its one export, sFormat, is bound by name.

#include <cstdint>
#include <string>

namespace Oxal3 {

class FormattingLibrary {
 public:
  static constexpr const char* kFileName = "libkvndll.so";

  // Raises run-time error 53 with the loader's reason when the file cannot be loaded, 453 when it
  // lacks sFormat.
  explicit FormattingLibrary(const std::string& sPath);
  ~FormattingLibrary();
  FormattingLibrary(const FormattingLibrary&) = delete;
  FormattingLibrary& operator=(const FormattingLibrary&) = delete;

  // The library beside this component's own file, loaded at the first call; a call after a failed
  // load tries again.
  static const FormattingLibrary& Beside();

  // The text sFormat writes for the value into a buffer of 255 bytes: up to its first zero byte,
  // or all 255 when it holds none.
  std::string Format(const std::string& sFormat, double dValue) const;

 private:
  using Function = std::int32_t (*)(char*, std::int32_t, const char*, double);

  void* handle_ = nullptr;
  Function sFormat_ = nullptr;
};

}  // namespace Oxal3
