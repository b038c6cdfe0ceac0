// Makes three copies of a template whose one object, "top", carries one component entry, and hands
// each copy's component to a check. Every copy must log the same error lines: the first copy reads
// the entry, the later ones take what it read, and a reading that reported something is read and
// reported again by each copy.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "support/captured_errors.h"

namespace lava::test {

// entry: the component's JSON object, as text; path: the template's, which starts each field's
// error line.
template <typename T, typename Check>
void CheckEachCopy(Engine& engine, const std::string& path, const std::string& entry,
                   const std::vector<std::string>& errors, Check check) {
    const ObjectTemplate tmpl{
        path, nlohmann::json::parse(R"({"name": "top", "components": [)" + entry + "]}")};
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        Log::StartCapture();
        SceneObject* made = engine.GetScene().Instantiate(&tmpl);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(TakeCapturedErrors(), errors);
        T* component = made->GetComponent<T>();
        ASSERT_NE(component, nullptr);
        check(*component);
    }
}

}  // namespace lava::test
