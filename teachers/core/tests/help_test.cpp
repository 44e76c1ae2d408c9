/*
 * Checks the three help procedures. Without a help file, each shows an information box naming what
 * it could not show, titled with the active window's caption. With the shipped book, contextual
 * help hands its page number to the shell.
 */
#include "platform/forms/messages.h"
#include "platform/shell/help.h"
#include "platform/shell/recording_shell.h"
#include "teachers/core/help.h"
#include "teachers/core/program.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace teachers;

class HelpTest : public ::testing::Test {
protected:
    // Reset so that no help file set by another test is still in place.
    HelpTest() { Program::instance().reset(); }
    ~HelpTest() override { Program::instance().reset(); }
    forms::MessageScript messages;
    shell::RecordingShell shell;
};

TEST_F(HelpTest, WithoutAHelpFileEachProcedureSaysSoUnderTheActiveWindowsCaption)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Lumendo"));
    window.show();
    // The message title comes from the active window, so one must be active.
    QApplication::setActiveWindow(&window);
    HelpSearch();
    HelpContents();
    HelpContextual(16);
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.shown()[0].prompt,
              QStringLiteral("Unable to display Search for Help On... There is no Help associated with this project."));
    EXPECT_EQ(messages.shown()[1].prompt,
              QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."));
    EXPECT_EQ(messages.shown()[2].prompt,
              QStringLiteral("Unable to display Contextual Help. There is no Help associated with this project."));
    for (const forms::ShownMessage& m : messages.shown()) {
        EXPECT_EQ(m.style, forms::vbInformation);
        EXPECT_EQ(m.title, QStringLiteral("Lumendo"));
    }
    // With no help file, the shell is never called.
    EXPECT_TRUE(shell.calls().empty());
}

TEST_F(HelpTest, ContextualHelpOpensThePageOfItsNumber)
{
    Program::instance().setHelpFile(Program::shippedHelpBook());
    HelpContextual(kHelpClassWindow);
    HelpContextual(kHelpExamGrades);
    const auto calls = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(calls.size(), 2u);
    // kHelpClassWindow and kHelpExamGrades are pages 16 and 28.
    EXPECT_EQ(calls[0].context, 16);
    EXPECT_EQ(calls[1].context, 28);
    EXPECT_TRUE(messages.shown().empty());

    // When the shell reports failure, the user is told the page number and the book's path.
    shell.setResult(shell::RecordingShell::Call::Help, false);
    HelpContextual(99);
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("The help page 99 cannot be found in :/teachers/help."));
}

TEST_F(HelpTest, TheShippedBookHasEveryPageThePartsOfTheProgramAskFor)
{
    const QString book = Program::shippedHelpBook();
    ASSERT_TRUE(shell::hasHelpBook(book));
    // Every page number the program asks for, 0 included, must have a page in the shipped book.
    for (int context : {0, kHelpKeywords, kHelpWizardClasses, kHelpWizardSave, kHelpClassroomWizard1,
                        kHelpClassroomWizard2, kHelpClassWindow, kHelpExamEntry, kHelpPupilGrades, kHelpExamGrades})
        EXPECT_FALSE(shell::helpPage(book, context).isEmpty()) << context;
}
