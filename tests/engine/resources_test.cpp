// A resource is looked for inside the content folder only: a path from a content file that starts
// at the root or climbs with ".." reaches no loader, and is logged as leaving the folder.
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/captured_errors.h"

namespace lava {
namespace {

struct Asked {
    std::string path;
};

TEST(ResourcesTest, APathThatLeavesTheContentFolderReachesNoLoader) {
    Resources resources("/content");
    std::vector<std::string> asked;
    resources.SetLoader<Asked>([&](Resources&, const std::string& path) {
        asked.push_back(path);
        return std::make_shared<Asked>(Asked{path});
    });
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    for (const char* outside : {"../../etc/hostname", "..", "Pictures/../../secret",
                                "Pictures/UI/../bg", "/etc/hostname", ""}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(resources.Load<Asked>(outside), nullptr);
        const std::vector<std::string> errors = test::TakeCapturedErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::string("resource path leaves the content folder: ") + outside);
    }
    // Dots inside a name, or a folder that is the folder itself, stay inside; any ".." is refused,
    // whether or not it would come back.
    for (const char* inside : {"Pictures/a..b", "Pictures/./bg"})
        EXPECT_NE(resources.Load<Asked>(inside), nullptr) << inside;
    Log::SetEchoToStderr(true);
    EXPECT_EQ(asked, (std::vector<std::string>{"Pictures/a..b", "Pictures/./bg"}));
}

}  // namespace
}  // namespace lava
