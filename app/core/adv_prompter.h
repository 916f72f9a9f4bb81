#pragma once
// The seam of the advanced message box, as the prompt seam is for the standard boxes: the program
// binds it to its dialog, tests answer it with a ScriptedAdvPrompter, and unbound it answers at
// once as the box's close box would, so that no run without a user blocks on it.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Mervane {

struct AdvPrompt {
  std::string sText;
  std::int32_t vbButtons = 0;
  std::string sTitle;
  std::string sWarning;  // the banner; empty for none
  std::int32_t lWarningBackColor = 0;
  std::int32_t lWarningTextColor = 0;
  std::array<std::string, 3> asButtonText;
  std::string sCheckBoxLabel;  // empty for no check box
  bool bCheckBoxValue = false;
  bool bCheckBoxEnableButton1 = false;
};

struct AdvAnswer {
  std::int32_t nReturn = 0;
  bool bTicked = false;  // the check box as the user left it
};

class AdvPrompter {
 public:
  virtual ~AdvPrompter() = default;
  virtual AdvAnswer Answer(const AdvPrompt& prompt) = 0;
};

// What a box closed without a button answers, with its check box untouched.
AdvAnswer CloseBoxAnswer(const AdvPrompt& prompt);

std::shared_ptr<AdvPrompter> CurrentAdvPrompter();
// nullptr binds the answer of the close box again.
void BindAdvPrompter(std::shared_ptr<AdvPrompter> prompter);

class ScopedAdvPrompter {
 public:
  explicit ScopedAdvPrompter(std::shared_ptr<AdvPrompter> prompter) : previous_(CurrentAdvPrompter()) {
    BindAdvPrompter(std::move(prompter));
  }
  ~ScopedAdvPrompter() { BindAdvPrompter(std::move(previous_)); }
  ScopedAdvPrompter(const ScopedAdvPrompter&) = delete;
  ScopedAdvPrompter& operator=(const ScopedAdvPrompter&) = delete;

 private:
  std::shared_ptr<AdvPrompter> previous_;
};

// For tests: records every box and gives the queued answers in order; with none queued it answers
// as the close box would.
class ScriptedAdvPrompter final : public AdvPrompter {
 public:
  void Queue(AdvAnswer answer) { answers_.push_back(answer); }
  AdvAnswer Answer(const AdvPrompt& prompt) override;
  const std::vector<AdvPrompt>& Shown() const { return shown_; }

 private:
  std::deque<AdvAnswer> answers_;
  std::vector<AdvPrompt> shown_;
};

}  // namespace Mervane
