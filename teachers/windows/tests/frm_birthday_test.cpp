/*
 * Tests the birthday window: its oval frameless shape and captions, how the greeting button builds
 * one mailto link from the pupils' addresses, what the user is told when there is nothing usable
 * or the mail program fails, and how the window hides and refills.
 */
#include "platform/shell/recording_shell.h"
#include "teachers/core/birthdays.h"
#include "teachers/core/tests/fixture.h"
#include "teachers/windows/frm_birthday.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using teachers_test::TeachersTest;
using namespace teachers;

namespace {

// Builds one pupil per address, named "Pupil 1", "Pupil 2" and so on, all with the same class and
// other fields. An empty string stands for a pupil without an address.
BirthdayList listOf(const QStringList& emails)
{
    BirthdayList list;
    int n = 0;
    for (const QString& e : emails)
        list.pupils.push_back({QStringLiteral("Pupil %1").arg(++n), QStringLiteral("3B"), QStringLiteral("11"), 7, e});
    return list;
}

} // namespace

TEST_F(TeachersTest, BirthdayWindowIsAnOvalWithTodaysDate)
{
    FrmBirthday window;
    EXPECT_EQ(Program::instance().birthdayForm(), &window);
    // The expected text is the fixture's fixed date, so the test does not depend on the real
    // clock.
    EXPECT_EQ(window.LblDate->text(), QStringLiteral("Saturday, May 12, 2001"));
    EXPECT_EQ(window.size(), QSize(508, 292));
    // The mask is an ellipse inside the window's rectangle, which gives the oval window.
    EXPECT_EQ(window.mask(), QRegion(QRect(QPoint(3, 2), QPoint(510, 293)), QRegion::Ellipse));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.CmdEmail->text(), QStringLiteral("&Send an happy birthday email ?"));
    EXPECT_EQ(window.CmdHide->text(), QStringLiteral("&Close"));
    EXPECT_EQ(window.MSFlexGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Pupil's name"));
    EXPECT_EQ(window.MSFlexGrid1->horizontalHeaderItem(4)->text(), QStringLiteral("Email"));
    // The stored first title is 42 characters longer than the 12-character "Pupil's name" shown in
    // the header.
    EXPECT_EQ(FrmBirthday::columnTitles()[0].size(), 12 + 42);
    EXPECT_GT(window.MSFlexGrid1->columnWidth(0), window.MSFlexGrid1->columnWidth(1));
}

TEST_F(TeachersTest, BirthdayGreetingGoesToEveryAddressThroughTheMailProgram)
{
    shell::RecordingShell shell;
    FrmBirthday window;
    // Five pupils, two without an address. The blanks are skipped, the first address becomes the
    // mailto target and the other two go to cc, comma-joined.
    window.fill(listOf({"", "ann@school.org", "bob@school.org", "", "cy@school.org"}));
    EXPECT_EQ(window.MSFlexGrid1->rowCount(), 5);
    EXPECT_TRUE(window.CmdEmail->isEnabled());
    window.CmdEmail->click();
    const auto calls = shell.callsOf(shell::RecordingShell::Call::OpenUrl);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        QString::fromLatin1(calls[0].url.toEncoded()),
        QStringLiteral("mailto:ann@school.org?subject=This%20is%20an%20happy%20birthday%20email%20from%20one%20of%20"
                       "your%20teachers&cc=bob@school.org,cy@school.org"));
    // Only OpenUrl may be used, never Start, and a successful send shows no message.
    EXPECT_TRUE(shell.callsOf(shell::RecordingShell::Call::Start).empty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TeachersTest, BirthdayGreetingWithoutUsableAddressesIsNotSent)
{
    shell::RecordingShell shell;
    FrmBirthday window;
    // With no non-empty address the button is disabled. A non-empty but malformed one enables it,
    // and only the click finds it unusable.
    window.fill(listOf({"", ""}));
    EXPECT_FALSE(window.CmdEmail->isEnabled());
    window.fill(listOf({"not an address"}));
    ASSERT_TRUE(window.CmdEmail->isEnabled());
    window.CmdEmail->click();
    EXPECT_TRUE(shell.calls().empty());
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("None of these pupils has a valid e-mail address."));

    window.fill(listOf({"ann@school.org"}));
    // OpenUrl is made to fail, so the test can check the report that the mail program could not
    // start.
    shell.setResult(shell::RecordingShell::Call::OpenUrl, false);
    window.CmdEmail->click();
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("Your e-mail program could not be started."));
}

TEST_F(TeachersTest, BirthdayWindowHidesOnEscapeOrClose)
{
    FrmBirthday window;
    window.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(window.isHidden());
    window.show();
    window.CmdHide->click();
    EXPECT_TRUE(window.isHidden());
    // Filling it again replaces the rows.
    window.fill(listOf({"a@b.org", "c@d.org"}));
    window.fill(listOf({"a@b.org"}));
    EXPECT_EQ(window.MSFlexGrid1->rowCount(), 1);
}
