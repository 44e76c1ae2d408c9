/*
 * Tests context help. HelpTest starts the main window on a default pivola.ini, collects the
 * context number of every Help call the recording shell receives, and checks that each call names
 * the shipped help book. The cases check that every context has a page, and that the Ayuda buttons
 * of the main, options, about and editor windows ask for contexts 10, 40, 50 and 70. They also
 * check that F1 on the main window asks for 30, and which message appears when the book is missing
 * or the shell fails to open it.
 */
#include "pivola/form3.h"
#include "pivola/form4.h"
#include "pivola/help.h"
#include "pivola/tests/windows_fixture.h"

#include "platform/shell/help.h"

#include <QPushButton>
#include <QTest>

using namespace pivola;
using Call = shell::RecordingShell::Call;

namespace {

class HelpTest : public pivola_test::WindowsTest {
protected:
    void SetUp() override
    {
        writeDefaultIni();
        start();
    }
    // The missing-help case swaps the help book; restoring it here means a failed assertion there
    // cannot leave the wrong book set for the next test.
    void TearDown() override { Program::instance().setHelpBook(":/pivola/help"); }

    std::vector<int> contexts() const
    {
        std::vector<int> out;
        for (const auto& c : desktop.callsOf(Call::Help)) {
            EXPECT_EQ(c.book, ":/pivola/help");
            out.push_back(c.context);
        }
        return out;
    }
};

} // namespace

TEST_F(HelpTest, EveryContextHasAShippedPage)
{
    for (int context : {0, kHelpMainButton, kHelpMainKey, kHelpConfiguration, kHelpAbout, kHelpEditor})
        EXPECT_FALSE(shell::helpPage(":/pivola/help", context).isEmpty()) << context;
}

TEST_F(HelpTest, AyudaButtonsOpenTheirContexts)
{
    main->Command4_Click();
    options()->Command6_Click();
    Form3 about(main.get());
    about.Command3_Click();
    Form4 editor(options());
    editor.Command3_Click();
    EXPECT_EQ(contexts(), (std::vector<int>{10, 40, 50, 70}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HelpTest, F1OpensTheTopicOfTheWindow)
{
    main->show();
    QApplication::setActiveWindow(main.get());
    // F1 is sent only once the main window is reported active, so the key goes to an active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main->Command1, Qt::Key_F1);
    EXPECT_EQ(contexts(), std::vector<int>{30});
    main->hide();
}

TEST_F(HelpTest, MissingOrBrokenHelpIsReported)
{
    Program::instance().setHelpBook(home.file("no-hay-ayuda"));
    main->Command4_Click();
    EXPECT_EQ(messages.lastPrompt(), "No se encuentra el fichero de ayuda, PIVOLA.HLP.");
    // With no book file, no Help call is made at all. The second half instead lets the call fail,
    // which gives a different message.
    EXPECT_TRUE(desktop.callsOf(Call::Help).empty());

    Program::instance().setHelpBook(":/pivola/help");
    desktop.setResult(Call::Help, false);
    main->Command4_Click();
    EXPECT_EQ(messages.lastPrompt(),
              "Se ha producido un error al intentar acceder al fichero de ayuda. Aseguresé de que el fichero "
              "PIVOLA.HLP es el adecuado.");
}
