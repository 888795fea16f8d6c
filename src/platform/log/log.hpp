// The debug log: one line per message, to standard error by default.
// Tests swap the sink to capture lines. This is the only logging service;
// there is no log file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tomira::platform {

using LogSink = std::function<void(std::string_view line)>;

void Log(std::string_view line);

// Replaces the sink and returns the previous one; an empty sink restores
// the default (standard error).
LogSink SetLogSink(LogSink sink);

// Captures every line logged during its lifetime (for tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& Text() const { return text_; }
  bool Contains(std::string_view fragment) const { return text_.find(fragment) != std::string::npos; }

 private:
  std::string text_;
  LogSink previous_;
};

}  // namespace tomira::platform
