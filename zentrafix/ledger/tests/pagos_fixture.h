#pragma once
#include "book_windows_fixture.h"

#include "zentrafix/office/picker.h"
#include "zentrafix/office/router.h"
#include "zentrafix/office/zentra.h"

#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace pagos_test {

// The money-book windows with the client picker answered from the test.
class PagosWindowsTest : public ledger_test::BookWindowsTest {
protected:
    template <class W>
    W* open(const char* name)
    {
        auto* window = qobject_cast<W*>(main->showChild(QString::fromLatin1(name)));
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    // The next client picker picks the client found by typing `text` (Enter), or is
    // cancelled when `text` is null.
    static void pickNext(const QString& text)
    {
        QTimer::singleShot(0, [text] {
            auto* picker = qobject_cast<zentrafix::Picker*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr) << "no picker open";
            if (text.isNull()) {
                picker->Cancelar->click();
                return;
            }
            picker->Text1->setText(text);
            QTest::keyClick(picker->Text1, Qt::Key_Return);
            picker->Aceptar->click();
        });
    }

    static bool command(zentrafix::Command c) { return zentrafix::route(c); }

    QStringList printedLines() const
    {
        QStringList out;
        for (const auto& d : capture.recording().endedDocuments())
            out << d.textLines();
        return out;
    }

};

} // namespace pagos_test
