#pragma once
// The window's dialogs as Qt's standard dialog classes show them (the
// platform's native dialogs where it has them), and our font dialog.
#include "app/dialogs.h"

class QWidget;

namespace app {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}

  std::string open_file(const std::string& filter) override;
  std::string save_file(const std::string& proposed, const std::string& filter) override;
  std::string choose_folder(const std::string& proposed, const std::string& title) override;
  std::optional<uint32_t> colour(uint32_t initial) override;
  std::optional<FontChoice> font(const FontChoice& initial) override;
  void message(const std::string& text, const std::string& title) override;
  void warning(const std::string& text) override;
  void error(const std::string& text) override;
  Answer ask(const std::string& text, const std::string& title) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& proposed) override;
  void beep() override;
  bool open_in_desktop(const std::string& path) override;

 private:
  QWidget* parent_;
};

}  // namespace app
