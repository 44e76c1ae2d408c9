#pragma once
#include "platform/automation/component_library.h"
#include "platform/automation/registry.h"

#include <gtest/gtest.h>

// A fresh registry file with Letrix registered in it, as a host finds it on first start.
class LetrixTest : public ::testing::Test {
protected:
    void SetUp() override { automation::ensureRegistered(QStringLiteral("Letrix.Letrabox"), QStringLiteral("letrix")); }

    automation::TemporaryRegistry registry;
};
