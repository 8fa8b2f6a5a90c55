// What a refused order leaves behind on a stock form: one error box with the
// refusal's text and, when the refusal is logged, one log line naming the
// form's class, the check's tag and the same text.
#pragma once

#include "vxcommon/UiScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxtest {

// tag "" means the refusal is not logged. Call it under ASSERT_NO_FATAL_FAILURE.
inline void ExpectRefusal(const vx::UiScript& ui, const std::vector<std::string>& lines, const char* cls,
                          const char* tag, const std::string& message)
{
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, message);
    EXPECT_EQ(ui.Boxes()[0].type, 0x10010u);
    if (*tag) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(cls), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(tag), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(message), std::string::npos) << lines[0];
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

}  // namespace vxtest
