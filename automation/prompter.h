#pragma once
// The prompt seam: the message boxes that libraries show (retry questions, notices). The program
// binds it to its dialogs; tests answer it with a ScriptedPrompter; unbound, the HeadlessPrompter
// answers at once so that nothing a library shows can block a run without a user.

#include <string>
#include <vector>

namespace automation {

// VB's MsgBox style: one button set, plus an icon, a default button and a modality.
namespace msgbox {
constexpr int kOkOnly = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kDefaultButton2 = 256;
constexpr int kDefaultButton3 = 512;
constexpr int kSystemModal = 4096;
}  // namespace msgbox

// VB's MsgBox results.
enum class PromptAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Prompt {
  std::string text;
  int style = msgbox::kOkOnly;
  std::string title;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual PromptAnswer Answer(const Prompt& prompt) = 0;
};

// The answers a box of the style offers, in the order of its buttons.
std::vector<PromptAnswer> ButtonsOf(int style);

// VB's MsgBox on the bound prompter.
PromptAnswer MsgBox(std::string text, int style = msgbox::kOkOnly, std::string title = {});

}  // namespace automation
