/*
 * A test double for app::Dialogs. Each call records a short text line in asked and then takes the
 * next scripted answer from its own queue. When a queue is empty the call returns what a closed
 * dialog gives: an empty path, nullopt, or Answer::Cancel. Tests fill the queues first, drive the
 * window, then inspect asked, beeps and last().
 */
#pragma once
// The window's dialogs answered from a script; every question is recorded.
#include <deque>
#include <string>
#include <vector>

#include "app/dialogs.h"

namespace fixture {

class ScriptedDialogs : public app::Dialogs {
 public:
  // Open, folder and save dialogs share this one queue, so answers are used in call order whatever
  // the kind.
  std::deque<std::string> files;                        // open, save and folder dialogs, in turn ("" = closed)
  std::deque<std::optional<uint32_t>> colours;
  std::deque<std::optional<app::FontChoice>> fonts;
  std::deque<app::Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::vector<std::string> asked;  // "open <filter>", "save <proposed>", "message <text>", ...
  int beeps = 0;
  // Returned by every open_in_desktop call; nothing is dequeued.
  bool desktop_opens = true;  // a program opens the files shown

  std::string open_file(const std::string& filter) override {
    asked.push_back("open " + filter);
    return next(files, std::string());
  }
  std::string choose_folder(const std::string& proposed, const std::string& title) override {
    asked.push_back("folder " + proposed + " [" + title + "]");
    return next(files, std::string());
  }
  // The title is not recorded.
  std::string save_file(const std::string& proposed, const std::string&) override {
    asked.push_back("save " + proposed);
    return next(files, std::string());
  }
  std::optional<uint32_t> colour(uint32_t initial) override {
    asked.push_back("colour " + std::to_string(initial));
    return next(colours, std::optional<uint32_t>());
  }
  std::optional<app::FontChoice> font(const app::FontChoice& initial) override {
    asked.push_back("font " + initial.name);
    return next(fonts, std::optional<app::FontChoice>());
  }
  void message(const std::string& text, const std::string& title) override {
    asked.push_back("message " + text + (title.empty() ? "" : " [" + title + "]"));
  }
  void warning(const std::string& text) override { asked.push_back("warning " + text); }
  void error(const std::string& text) override { asked.push_back("error " + text); }
  app::Answer ask(const std::string& text, const std::string& title) override {
    asked.push_back("ask " + text + " [" + title + "]");
    return next(answers, app::Answer::Cancel);
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& proposed) override {
    asked.push_back("input " + prompt + " [" + title + "] " + proposed);
    return next(inputs, std::optional<std::string>());
  }
  // Counted only; beeps never appear in asked.
  void beep() override { ++beeps; }
  bool open_in_desktop(const std::string& path) override {
    asked.push_back("show " + path);
    return desktop_opens;
  }

  std::string last() const { return asked.empty() ? "(nothing asked)" : asked.back(); }

 private:
  template <class T>
  static T next(std::deque<T>& q, T otherwise) {
    if (q.empty()) return otherwise;
    T v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace fixture
