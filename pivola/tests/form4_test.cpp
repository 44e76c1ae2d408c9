/*
 * Drives the group editor Form4 through its widgets and click handlers, checking row layout, tab
 * order, length limits and their messages, how each row's Command4 button and Check1 box follow
 * the row's texts, the file chooser hook, and what Command1_Click writes to pivola.dat. SetUp
 * writes the default ini and starts the fixture before building the editor from its options, so
 * each test gets a fresh editor and captured messages.
 */
#include "pivola/form4.h"
#include "pivola/tests/windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pivola;
using pivola_test::makeGroup;

namespace {

class Form4Test : public pivola_test::WindowsTest {
protected:
    void SetUp() override
    {
        writeDefaultIni();
        start();
        editor = std::make_unique<Form4>(options());
    }
    // The file chooser is static and outlives the editor, so it is reset here; otherwise one
    // test's lambda, which captures locals by reference, would reach the next test.
    void TearDown() override { Form4::setFileChooser({}); }

    std::unique_ptr<Form4> editor;
};

} // namespace

TEST_F(Form4Test, LayoutRowsAndTabOrder)
{
    EXPECT_EQ(editor->windowTitle(), "Añadir grupo");
    EXPECT_EQ(editor->Label2[0]->text(), "Aplicación 1");
    EXPECT_EQ(editor->Label2[9]->text(), "Aplicación 10");
    // The first gap sets the pitch; it must exceed a box height so rows do not overlap, and every
    // later gap may differ from it by one pixel of rounding.
    const int step = editor->Text2[1]->y() - editor->Text2[0]->y();
    EXPECT_GT(step, editor->Text2[0]->height());
    for (int i = 1; i < Form4::kRows; ++i)
        EXPECT_NEAR(editor->Text2[i]->y() - editor->Text2[i - 1]->y(), step, 1);
    for (int i = 0; i < Form4::kRows; ++i) {
        EXPECT_FALSE(editor->Command4[i]->isEnabled());
        EXPECT_FALSE(editor->Check1[i]->isEnabled());
    }
    // Widgets with no focus, such as the labels, are skipped while walking the chain, so only the
    // editable boxes and buttons are checked in order.
    std::vector<QWidget*> expected{editor->Text1};
    for (int i = 0; i < Form4::kRows; ++i)
        expected.insert(expected.end(), {editor->Text2[i], editor->Command4[i], editor->Text3[i], editor->Check1[i]});
    expected.insert(expected.end(), {editor->Command1, editor->Command2, editor->Command3});
    QWidget* w = editor->Text1;
    for (size_t k = 1; k < expected.size(); ++k) {
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        EXPECT_EQ(w, expected[k]) << k;
    }
}

TEST_F(Form4Test, TooLongTextsAreCutWithOneMessage)
{
    struct Case {
        QLineEdit* box;
        int length;
        int limit;
        QString message;
    } cases[] = {
        {editor->Text1, 41, 40, "El nombre del grupo no puede pasar de 40 caracteres."},
        {editor->Text2[2], 30, 25, "El nombre de la aplicación no puede pasar de 25 caracteres."},
        {editor->Text3[7], 151, 150, "La ruta de acceso de la aplicación no puede pasar de 150 caracteres."},
    };
    for (const Case& c : cases) {
        messages.clear();
        QString text;
        // Letters cycle a to z, so 41 characters give a to z then a to o, and the kept text must
        // be the first 40.
        for (int i = 0; i < c.length; ++i)
            text.append(QChar('a' + i % 26));
        c.box->setText(text);
        EXPECT_EQ(prompts(), std::vector<QString>{c.message});
        EXPECT_EQ(c.box->text(), text.left(c.limit));
    }
    messages.clear();
    // A text exactly at its limit, here 25 for a row name, raises no message.
    editor->Text2[0]->setText(QString(25, 'x'));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Form4Test, BuscarAndMinimizadoFollowTheTextsOfTheirRow)
{
    editor->Text2[4]->setText("Calc");
    EXPECT_TRUE(editor->Command4[4]->isEnabled());
    EXPECT_FALSE(editor->Check1[4]->isEnabled());
    editor->Text3[4]->setText("/x");
    EXPECT_TRUE(editor->Check1[4]->isEnabled());
    editor->Text3[4]->setText("");
    EXPECT_FALSE(editor->Command4[4]->isEnabled()); // until the name or the path changes again
    EXPECT_FALSE(editor->Check1[4]->isEnabled());
    editor->Text2[4]->setText("Calc2");
    EXPECT_TRUE(editor->Command4[4]->isEnabled());
}

TEST_F(Form4Test, BuscarFillsThePathFromTheChosenFile)
{
    QStringList filters;
    int preselected = -1;
    std::optional<QString> answer = QString("/usr/bin/calc");
    // The hook returns whatever answer holds at call time, so the later steps change the answer
    // without installing the hook again.
    Form4::setFileChooser([&](QWidget*, const QStringList& f, int selected) {
        filters = f;
        preselected = selected;
        return answer;
    });
    editor->Command4_Click(1);
    EXPECT_EQ(editor->Text3[1]->text(), "/usr/bin/calc");
    EXPECT_EQ(filters.size(), 3);
    EXPECT_EQ(preselected, 0);
    EXPECT_TRUE(filters[0].startsWith("Archivos ejecutables"));

    // A cancelled choice leaves the path as it was.
    answer = std::nullopt;
    editor->Command4_Click(1);
    EXPECT_EQ(editor->Text3[1]->text(), "/usr/bin/calc");

    // 151 characters is one over the limit: the message is shown and the path box is emptied
    // rather than cut, while 150 characters are taken whole.
    answer = "/" + QString(150, 'p');
    editor->Command4_Click(1);
    EXPECT_EQ(messages.lastPrompt(), "La ruta de acceso al programa supera los 150caracteres.");
    EXPECT_EQ(editor->Text3[1]->text(), "");
    answer = "/" + QString(149, 'p');
    editor->Command4_Click(1);
    EXPECT_EQ(editor->Text3[1]->text(), *answer);
}

TEST_F(Form4Test, AceptarNeedsAGroupName)
{
    // Both an empty and a blank-only name are refused with the same message, and no pivola.dat is
    // created.
    for (const char* name : {"", "   "}) {
        messages.clear();
        editor->Text1->setText(name);
        editor->Command1_Click();
        EXPECT_EQ(prompts(), std::vector<QString>{"Debe especificar al menos el nombre del grupo."});
        EXPECT_FALSE(QFileInfo::exists(file("pivola.dat")));
    }
}

TEST_F(Form4Test, AceptarStoresEveryRowAsTyped)
{
    editor->Text1->setText("Oficina");
    editor->Text2[9]->setText("  Último ");
    editor->Text3[9]->setText(" /opt/ultimo");
    editor->Text2[0]->setText("Sólo nombre");
    editor->Command1_Click();
    EXPECT_TRUE(messages.shown().empty());
    const QByteArray bytes = readBytes(file("pivola.dat"));
    // Row 0's name starts at 40 and row 9's at 1624, so rows sit 176 bytes apart (40 + 9 × 176);
    // the path follows the 25-wide name, and blanks are kept as typed.
    ASSERT_EQ(bytes.size(), 1800);
    EXPECT_EQ(bytes.mid(1624, 25), QByteArray("  \xDAltimo ").leftJustified(25, ' '));
    EXPECT_EQ(bytes.mid(1649, 12), QByteArray(" /opt/ultimo"));
    EXPECT_EQ(bytes.mid(40, 11), QByteArray("S\xF3lo nombre"));

    // A name the data file cannot hold is refused and the editor keeps what was typed.
    auto again = std::make_unique<Form4>(options());
    again->Text1->setText(QStringLiteral("Ωmega"));
    again->Command1_Click();
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("«Ω»")));
    EXPECT_EQ(again->Text1->text(), QStringLiteral("Ωmega"));
    EXPECT_EQ(readBytes(file("pivola.dat")), bytes);
}
