// Which GL renderer strings name a software rasteriser, so that a window draws with the engine's
// own pixels there and keeps GL on a GPU. The GPU strings are real drivers' own, among them one
// whose compiler is LLVM too.
#include "platform/backend/detail/gl_rasteriser.h"

#include <gtest/gtest.h>

namespace lava {
namespace {

TEST(GlRasteriser, MesasSoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3070/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareRasteriser(c.renderer), c.software) << '"' << c.renderer << '"';
}

}  // namespace
}  // namespace lava
