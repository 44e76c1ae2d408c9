#pragma once
#include "pivola/form1.h"
#include "pivola/form2.h"
#include "pivola/group_file.h"
#include "pivola/tests/fixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace pivola_test {

// The group of that name as pivola.dat holds it now.
inline pivola::GrupoAplicaciones storedGroup(const QString& folder, const QString& name)
{
    pivola::GrupoAplicaciones g;
    pivola::GroupFile(folder).read(name, g, nullptr);
    return g;
}

// Starts Pivola's main window on a prepared data folder.
class WindowsTest : public PivolaTest {
protected:
    ~WindowsTest() override { main.reset(); }

    // pivola.ini from its lines, each ended by CR LF.
    void writeIni(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toLatin1() + "\r\n";
        writeBytes(file("pivola.ini"), bytes);
    }
    void writeDefaultIni() { writeIni({"\"\"", "\" 0\"", "\" 1\"", "\" 0\"", "#TRUE#", "#FALSE#"}); }

    void storeGroup(const pivola::GrupoAplicaciones& g)
    {
        QString error;
        ASSERT_TRUE(pivola::GroupFile(home.path()).store(g, &error)) << error.toStdString();
    }

    pivola::Form1* start(const QString& arguments = {})
    {
        main = std::make_unique<pivola::Form1>();
        main->Form_Load(arguments);
        return main.get();
    }

    pivola::Form2* options() const { return main->form2(); }

    // Runs `act` on the modal window that the next call opens, once it is open.
    static void whenModal(std::function<void(QWidget*)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            act(modal);
        });
    }

    std::unique_ptr<pivola::Form1> main;
};

} // namespace pivola_test
