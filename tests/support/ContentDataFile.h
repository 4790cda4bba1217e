#pragma once
// The designers' data files for the test programs below the content layer, which cannot link ContentData:
// the same files, read from the source tree by path.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tc::test {

// The text of content/data/<relativePath>; empty, and a test failure, when it cannot be read.
inline std::string ReadContentDataFile(std::string_view relativePath) {
  const std::string path = std::string(TC_SOURCE_ROOT "/content/data/") + std::string(relativePath);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tc::test
