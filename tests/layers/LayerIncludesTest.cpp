/*
 * Holds the real source tree to the layer rule, then tests the checker itself on tiny trees. Each
 * IncludeCase becomes one file with one include line in its own temporary folder, and
 * FindUpwardIncludes must report exactly that line or nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/layers/LayerIncludes.h"
#include "tests/support/TempFolder.h"

namespace tc::test {
namespace {

// Parent folders come first because ofstream does not create them. The stream is a temporary that
// closes at the end of its statement, so the text is on disk before the scan reads it.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(LayerIncludesTest, NoFileOfTheTreeIncludesAHigherLayer) {
  for (const UpwardInclude& bad : FindUpwardIncludes(TC_SOURCE_ROOT)) {
    // Does not end the test, so one run lists every offending include.
    ADD_FAILURE() << bad.file << ":" << bad.line << " includes " << bad.included
                  << " (layers point down only: app -> content -> game -> kits -> engine)";
  }
}

struct IncludeCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* file;  // from the root of a small tree
  const char* line;
  bool upward;
};

class LayerRuleTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LayerRuleTest, JudgesOneInclude) {
  const IncludeCase& c = GetParam();
  TempFolder tree;
  Write(tree.Path() / c.file, std::string("#pragma once\n") + c.line + "\n");
  const std::vector<UpwardInclude> found = FindUpwardIncludes(tree.Path());
  // Must stop the test on a mismatch, since found[0] is read next and may not exist.
  ASSERT_EQ(found.size(), c.upward ? 1u : 0u) << c.line;
  if (c.upward) {
    EXPECT_EQ(found[0].file, c.file);
    EXPECT_EQ(found[0].line, 2);
  }
}

// The included files are never created: the checker judges path text alone.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayerRuleTest,
    ::testing::Values(
        IncludeCase{"EngineHeaderIncludesGame", "engine/core/A.h", "#include \"game/core/B.h\"", true},
        IncludeCase{"KitsIncludesContentWithAngles", "kits/touch/A.cpp", "#include <content/x/B.h>", true},
        IncludeCase{"GameIncludesApp", "game/ui/A.h", "  #  include \"app/B.h\"", true},
        IncludeCase{"RelativePathClimbsIntoGame", "engine/core/A.h", "#include \"../../game/core/B.h\"",
                    true},
        IncludeCase{"ContentIncludesEngine", "content/x/A.h", "#include \"engine/core/B.h\"", false},
        IncludeCase{"GameIncludesItsOwnLayer", "game/ui/A.h", "#include \"game/core/B.h\"", false},
        IncludeCase{"AppIncludesContent", "app/A.cpp", "#include \"content/scenes/B.h\"", false},
        IncludeCase{"RelativePathStaysInEngine", "engine/core/A.h", "#include \"../math/B.h\"", false},
        IncludeCase{"SystemHeader", "engine/core/A.h", "#include <vector>", false},
        IncludeCase{"LibraryFolderNamedLikeNoLayer", "engine/core/A.h", "#include <glm/glm.hpp>", false},
        IncludeCase{"CommentedOut", "engine/core/A.h", "// #include \"game/core/B.h\"", false}),
    [](const ::testing::TestParamInfo<IncludeCase>& c) { return c.param.name; });

}  // namespace
}  // namespace tc::test
