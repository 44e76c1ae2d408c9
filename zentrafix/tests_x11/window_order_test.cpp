// Which child window stays in front after a message box or a picker closes, under a real
// window manager: there the frame is activated again only after the box has gone, which the
// offscreen tests do not show.
#include "zentrafix/tests_x11/frame_fixture.h"

#include "zentrafix/masters/picker.h"
#include "zentrafix/workshop/entradas.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

using capture::testing::waitUntil;
using zentrafix::Program;

class WindowOrderTest : public zentrafix_x11::FrameTest {
protected:
    // After the modal window closed: the frame is active again, and a moment later the
    // window in front is still `expected`, with the focus inside it.
    void expectStaysInFront(QWidget* expected)
    {
        EXPECT_TRUE(waitUntil([this] { return isActive(main.get()); }, 10000));
        waitUntil([] { return false; }, 500);
        EXPECT_EQ(front(), expected) << "in front: "
                                     << (front() ? front()->objectName().toStdString() : std::string("none"));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused && (focused == expected || expected->isAncestorOf(focused)))
            << "focus on " << (focused ? focused->objectName().toStdString() : std::string("nothing"));
    }
};

TEST_F(WindowOrderTest, TheIntakeWindowStaysInFrontAfterItsSaveMessage)
{
    ASSERT_TRUE(frameActive);
    open("FCLIENTES");
    auto* intake = qobject_cast<zentrafix::ENTRADAS*>(open("ENTRADAS"));
    ASSERT_NE(intake, nullptr);

    press(Qt::Key_F2);
    ASSERT_FALSE(intake->isLocked());
    intake->card.Text1[1]->setFocus();
    QTest::keyClicks(intake->card.Text1[1], QStringLiteral("ANA PEREZ"));
    QString shown;
    whenModalInFront([&](QWidget* box) {
        if (auto* m = qobject_cast<QMessageBox*>(box))
            shown = m->text();
        press(Qt::Key_Return);
    });
    press(Qt::Key_F5);
    EXPECT_EQ(shown, QStringLiteral("ENTRADA GRABADA"));
    EXPECT_TRUE(intake->isLocked());
    expectStaysInFront(intake);
}

TEST_F(WindowOrderTest, TheIntakeWindowStaysInFrontAfterItsTicketPicker)
{
    ASSERT_TRUE(frameActive);
    {
        db::Recordset rs = Program::instance().datos().openRecordset(QStringLiteral("CLIENTES"));
        rs.addNew();
        rs.setValue(QStringLiteral("CLIENTE"), QStringLiteral("ANA PEREZ"));
        rs.update();
        db::Recordset t = Program::instance().datos().openRecordset(QStringLiteral("ENTRADAS"));
        for (int n : {1, 2}) {
            t.addNew();
            t.setValue(QStringLiteral("CLIENTE"), QStringLiteral("ANA PEREZ"));
            t.setValue(QStringLiteral("NUMERO"), n);
            t.setValue(QStringLiteral("NUMEROREAL"), n);
            t.setValue(QStringLiteral("APARATO"), QStringLiteral("TELEVISOR %1").arg(n));
            t.update();
        }
    }
    open("FCLIENTES");
    auto* intake = qobject_cast<zentrafix::ENTRADAS*>(open("ENTRADAS"));
    ASSERT_NE(intake, nullptr);

    bool picked = false;
    whenModalInFront([&](QWidget* w) {
        auto* picker = qobject_cast<zentrafix::Picker*>(w);
        ASSERT_NE(picker, nullptr);
        picker->Text1->setFocus();
        QTest::keyClicks(picker->Text1, QStringLiteral("ANA"));
        QTest::keyClick(picker->Text1, Qt::Key_Return);
        picker->Aceptar->click();
        picked = true;
    });
    press(Qt::Key_F11);
    EXPECT_TRUE(picked);
    EXPECT_FALSE(intake->card.Text1[9]->text().isEmpty());
    expectStaysInFront(intake);
}

} // namespace
