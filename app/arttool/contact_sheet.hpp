// One review picture of everything under a folder: each flip-book shown by
// its middle frame, every other picture as it is, each with its name.
#pragma once

#include <string>

namespace tomira::arttool {

bool MakeContactSheet(const std::string& root, const std::string& fontPath, const std::string& outPng,
                      std::string& error);

}  // namespace tomira::arttool
