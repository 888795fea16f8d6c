/*
 * Passes each line to the installed sink, or to standard error when there is none. One mutex is
 * held while a sink runs or is swapped, so lines do not interleave, and a sink must not call Log
 * or SetLogSink itself.
 */
#include "platform/log/log.hpp"

#include <cstdio>
#include <mutex>

namespace tomira::platform {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void Log(std::string_view line) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(SinkMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

ScopedLogCapture::ScopedLogCapture() {
  previous_ = SetLogSink([this](std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
  });
}

ScopedLogCapture::~ScopedLogCapture() { SetLogSink(std::move(previous_)); }

}  // namespace tomira::platform
