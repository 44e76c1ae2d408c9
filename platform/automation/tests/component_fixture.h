#pragma once
#include "platform/automation/component_library.h"
#include "platform/automation/errors.h"
#include "platform/automation/library_policy.h"
#include "platform/automation/registry.h"

#include <gtest/gtest.h>

// A fresh registry file with the test component library registered in it.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = automation::findComponentLibrary(QStringLiteral("automation_test_component"));
        ASSERT_FALSE(library.isEmpty());
        automation::registerLibrary(library);
    }

    automation::TemporaryRegistry registry;
    QString library;
};

// Runs `f` and returns the status code of the Error it throws (S_OK when none).
template <class F>
automation::HResult codeOf(F&& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        return e.code();
    }
    return automation::S_OK;
}

template <class F>
QString messageOf(F&& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        return e.message();
    }
    return {};
}
