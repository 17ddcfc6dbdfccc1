/*
 * Checks that the built-in shader list contains a set of needed names and that the listed shaders
 * build in both the desktop and the phone dialect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderWindowFixture.h"
#include "engine/ShaderCheck.h"

namespace engine {
namespace {

using ShaderCheckTest = rendertest::RenderWindowTest;

TEST_F(ShaderCheckTest, EveryBuiltInShaderBuildsForDesktopAndForPhones) {
    const std::vector<std::string> names = BuiltInShaderNames();
    for (const char* needed : {"Unlit/Color", "Unlit/Texture", "Standard", "Unlit/Transparent", "UI/Default",
                               "Sprites/ImageGrey", "UI/GuideHole"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
    for (const ShaderDialect dialect : {ShaderDialect::Gl33Core, ShaderDialect::Es300}) {
        const std::vector<std::string> failures = CheckBuiltInShaders(dialect);
        // Calling front() on an empty vector is undefined, hence the second empty() test. Only the
        // first failure is printed, after the dialect it belongs to.
        EXPECT_TRUE(failures.empty()) << (dialect == ShaderDialect::Gl33Core ? "GL 3.3: " : "ES 3.00: ")
                                      << (failures.empty() ? "" : failures.front());
    }
}

}  // namespace
}  // namespace engine
