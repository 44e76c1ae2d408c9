/*
 * Checks checkStart. The first copy creates Teacher.mdb. A second copy while one runs ends with
 * code 0 and no message. A data folder that cannot be written or created is reported and ends the
 * program with code 1.
 */
#include "teachers/core/program.h"
#include "teachers/core/start_checks.h"

#include "platform/forms/messages.h"
#include "platform/forms/single_instance.h"
#include "platform/runtime/program_language.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class StartChecksTest : public ::testing::Test {
protected:
    StartChecksTest() { runtime::setProgramLanguage(runtime::Language::English); }
    ~StartChecksTest() override { runtime::setProgramLanguage(runtime::Language::Spanish); }

    // The exit code, or -1 when the program goes on, and what the user was told.
    QString start()
    {
        // Cleared so that lastPrompt comes from this start only.
        script.clear();
        std::unique_ptr<forms::SingleInstance> instance;
        const std::optional<int> code = teachers::checkStart(&instance);
        return QStringLiteral("%1 %2").arg(code.value_or(-1)).arg(script.lastPrompt());
    }

    testing_support::TempHome home{"teachers"};
    forms::MessageScript script;
};

} // namespace

TEST_F(StartChecksTest, OnlyARunningCopyEndsSilentlyAndTheFirstMakesTheDatabase)
{
    std::unique_ptr<forms::SingleInstance> first;
    ASSERT_EQ(teachers::checkStart(&first), std::nullopt);
    EXPECT_TRUE(QFileInfo(home.file("Teacher.mdb")).isFile());
    // first still holds the running instance, so this copy ends at once with nothing shown.
    EXPECT_EQ(start(), "0 ");
    first.reset();
    // Once first is released, a new start goes on.
    EXPECT_EQ(start(), "-1 ");
}

TEST_F(StartChecksTest, AFolderThatCannotBeWrittenOrMadeIsToldAndEndsTheProgram)
{
    const QByteArray folder = QFile::encodeName(home.path());
    // With 0555 the folder can be read and entered but not written.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    testing_support::ChildLimits limits;
    limits.withoutPrivileges = true; // root too is held to the permission bits
    // Run in a child so the dropped privileges do not stay with this test process.
    const auto child = testing_support::runInChild([&] { return start().toUtf8(); }, limits);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(QString::fromUtf8(child.report),
              QStringLiteral("1 The data folder %1 cannot be written: Permission denied.").arg(home.path()));

    testing_support::writeFile(home.file("file"), "x");
    const QString unmade = home.file("file/data");
    // This data folder would lie under a plain file, so it cannot be created.
    qputenv("TEACHERS_HOME", QFile::encodeName(unmade));
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    EXPECT_EQ(start(), QStringLiteral("1 The data folder %1 cannot be created: Not a directory.").arg(unmade));
    QDir::setCurrent(current);
    // The failed start leaves nothing in the home folder but the file made above.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"file"});
}
