#pragma once
#include "zentrafix/core/program.h"

#include "platform/automation/registry.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/messages.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include <ostream>

// Readable texts in the failure messages of the tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zentrafix_test {

// A fresh data folder with the shipped DATOS.MDB open in it, scripted message boxes and a
// recording shell, for every test.
class ZentrafixTest : public ::testing::Test {
protected:
    ZentrafixTest();
    ~ZentrafixTest() override;

    static zentrafix::Program& program() { return zentrafix::Program::instance(); }
    static db::Database& datos() { return program().datos(); }

    QStringList prompts() const;

    // Adds a row to a table from (field, value) pairs.
    static void addRow(const QString& table, const std::vector<std::pair<QString, db::Value>>& fields);

    // The values of a field over every row of a record set, in its order, without moving it
    // (copies of a record set share its position).
    static QStringList column(const db::Recordset& rs, const QString& field);

    static db::Value configField(const QString& field);

    testing_support::TempHome home{QStringLiteral("zentrafix")};
    automation::TemporaryRegistry components; // the NIF control registers here, not in the user's registry
    forms::MessageScript messages;
    shell::RecordingShell desktop;
};

} // namespace zentrafix_test
