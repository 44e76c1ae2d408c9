/*
 * Drives the configuration window, reached through options(), over three stored groups. oficina
 * has entries 1, 3 (a path but no name) and 5 (minimised), Juegos has entry 2, and Arte is empty.
 * Tests edit widgets and click buttons, answer message boxes from a script, and check the lists,
 * the names read back from pivola.dat and the written bytes. whenModal gives the code to run
 * inside the modal window that the next click opens, such as the group editor.
 */
#include "pivola/configuration.h"
#include "pivola/form4.h"
#include "pivola/tests/windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace pivola;
using pivola_test::makeGroup;
using pivola_test::storedGroup;

namespace {

class Form2Test : public pivola_test::WindowsTest {
protected:
    void SetUp() override
    {
        writeDefaultIni();
        storeGroup(makeGroup(
            "oficina", {{1, "Agenda", "/opt/agenda"}, {3, "", "/opt/sin-nombre"}, {5, "Notas", "/opt/notas", 1}}));
        storeGroup(makeGroup("Juegos", {{2, "Ajedrez", "/opt/ajedrez"}}));
        storeGroup(makeGroup("Arte"));
        start();
        options()->Form_Activate();
    }

    QStringList items(QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }

    void select(const QString& name)
    {
        const auto found = options()->List1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        options()->List1->setCurrentItem(found.front());
    }

    // Reads the group names back from pivola.dat in the order they are stored.
    QStringList names() const
    {
        QStringList out;
        GroupFile(home.path()).names(out, nullptr);
        return out;
    }
};

} // namespace

TEST_F(Form2Test, GroupListIsSortedAndShowsTheNamedProgramsOfTheSelectedGroup)
{
    // List1 is sorted. List2 shows only entries that have a name, each padded to 25 characters, so
    // the nameless entry 3 does not appear.
    EXPECT_EQ(items(options()->List1), (QStringList{"Arte", "Juegos", "oficina"}));
    select("oficina");
    EXPECT_EQ(items(options()->List2),
              (QStringList{QString("Agenda").leftJustified(25), QString("Notas").leftJustified(25)}));
    EXPECT_FALSE(options()->List2->isEnabled());

    // The default-group box keeps file order.
    options()->Combo1_GotFocus();
    EXPECT_EQ(options()->Combo1->itemText(0), "oficina");
    EXPECT_EQ(options()->Combo1->itemText(2), "Arte");
}

TEST_F(Form2Test, ChangingAndDeletingNeedASelectedGroup)
{
    // Neither button does more than warn while no group is selected.
    options()->Command2_Click();
    options()->Command3_Click();
    EXPECT_EQ(prompts(),
              (std::vector<QString>{"Debe seleccionar un grupo de aplicaciones antes de modificar.",
                                    "Debe seleccionar un grupo de aplicaciones antes de eliminar."}));
}

TEST_F(Form2Test, DeletionAsksAndRemovesTheGroupWhole)
{
    // No leaves all three groups. Yes rewrites the file without Juegos and keeps the others in
    // file order. It also clears the selection and the program list and leaves no pivola.aux
    // behind.
    select("Juegos");
    messages.answer(forms::vbNo);
    options()->Command3_Click();
    EXPECT_EQ(messages.lastPrompt(), "¿Está seguro de que desea eliminar el grupo JUEGOS?");
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNo + forms::vbExclamation);
    EXPECT_EQ(names().size(), 3);

    messages.answer(forms::vbYes);
    options()->Command3_Click();
    EXPECT_EQ(names(), (QStringList{"oficina", "Arte"}));
    EXPECT_EQ(items(options()->List1), (QStringList{"Arte", "oficina"}));
    EXPECT_TRUE(options()->selectedGroup().isEmpty());
    EXPECT_EQ(options()->List2->count(), 0);
    EXPECT_EQ(main->LineaMensajes->text(), "");
    EXPECT_FALSE(QFileInfo::exists(file("pivola.aux")));
}

TEST_F(Form2Test, ACutGroupFileIsAnnouncedWhenTheGroupsAreListed)
{
    // Each cut in kCuts is written over pivola.dat in turn. The list shows the whole records
    // before the cut, sorted, and a notice appears only when bytes remain past them. For 5000
    // bytes: 2 records and 5000 - 3600 = 1400 stray bytes.
    for (const pivola_test::Cut& cut : pivola_test::kCuts) {
        SCOPED_TRACE(cut.where);
        writeBytes(file("pivola.dat"), pivola_test::cutGroupFile(cut.size));
        messages.clear();
        options()->Form_Activate();
        QStringList expected = pivola_test::kCutFileNames.first(cut.records);
        expected.sort();
        EXPECT_EQ(items(options()->List1), expected);
        const QStringList shown = messages.prompts();
        // A cut at a record boundary, or an empty file, leaves no stray bytes and so no notice.
        ASSERT_EQ(shown.size(), cut.strayBytes() > 0 ? 1 : 0);
        if (cut.strayBytes() > 0) {
            EXPECT_TRUE(shown[0].contains(QStringLiteral("(%1 bytes,").arg(cut.size))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QStringLiteral("los %1 bytes sobrantes").arg(cut.strayBytes())));
            EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);
        }
    }
}

TEST_F(Form2Test, DeletingFromACutFileAsksFirstAndKeepsTheFileWhenTheUserDeclines)
{
    const QByteArray cut = pivola_test::cutGroupFile(5000);
    writeBytes(file("pivola.dat"), cut);
    messages.clear();
    options()->Form_Activate();
    EXPECT_EQ(messages.prompts(),
              QStringList{"El fichero de datos PIVOLA.DAT no tiene un tamaño válido (5000 bytes, que no es múltiplo de "
                          "1800). Solo se leen sus grupos completos (2); los 1400 bytes sobrantes se descartarán si "
                          "añade o elimina un grupo."});

    messages.clear();
    select("Juegos");
    // Two answers are queued: Yes to the deletion question, then No to the warning that the stray
    // bytes would be lost. So the file stays byte for byte as written and Juegos stays selected.
    messages.answer(forms::vbYes);
    messages.answer(forms::vbNo);
    options()->Command3_Click();
    EXPECT_EQ(messages.prompts(),
              (QStringList{"¿Está seguro de que desea eliminar el grupo JUEGOS?",
                           "El fichero de datos PIVOLA.DAT no tiene un tamaño válido (5000 bytes, que no es múltiplo "
                           "de 1800). Al escribirlo se descartarán los 1400 bytes que siguen a sus grupos completos "
                           "(2); si quiere conservarlos, haga antes una copia de «"
                               + QDir::toNativeSeparators(file("pivola.dat")) + "». ¿Desea continuar?"}));
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2);
    EXPECT_EQ(readBytes(file("pivola.dat")), cut);
    EXPECT_FALSE(QFileInfo::exists(file("pivola.aux")));
    EXPECT_EQ(options()->selectedGroup(), "Juegos");
    EXPECT_EQ(main->LineaMensajes->text(), "");

    messages.clear();
    // Yes twice writes only the whole records left: Trabajo's 1800 bytes, since Juegos is gone and
    // the stray 1400 are dropped.
    messages.answer(forms::vbYes);
    messages.answer(forms::vbYes);
    options()->Command3_Click();
    EXPECT_EQ(messages.prompts().size(), 2);
    EXPECT_EQ(readBytes(file("pivola.dat")), cut.left(1800));
    EXPECT_EQ(items(options()->List1), QStringList{"Trabajo"});
}

TEST_F(Form2Test, OneStrayByteIsNamedInTheSingular)
{
    const QString path = QDir::toNativeSeparators(file("pivola.dat"));
    // An empty asked text skips the deletion step, since a one-byte file holds no group to select.
    struct Case {
        qsizetype size;
        QString announced, asked;
    } const cases[] = {
        {2 * 1800 + 1,
         "El fichero de datos PIVOLA.DAT no tiene un tamaño válido (3601 bytes, que no es múltiplo de 1800). Solo se "
         "leen sus grupos completos (2); el byte sobrante se descartará si añade o elimina un grupo.",
         "El fichero de datos PIVOLA.DAT no tiene un tamaño válido (3601 bytes, que no es múltiplo de 1800). Al "
         "escribirlo se descartará el byte que sigue a sus grupos completos (2); si quiere conservarlo, haga antes una "
         "copia de «"
             + path + "». ¿Desea continuar?"},
        {1,
         "El fichero de datos PIVOLA.DAT no tiene un tamaño válido (1 byte, que no es múltiplo de 1800). Solo se leen "
         "sus grupos completos (0); el byte sobrante se descartará si añade o elimina un grupo.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        writeBytes(file("pivola.dat"), pivola_test::cutGroupFile(c.size));
        messages.clear();
        options()->Form_Activate();
        EXPECT_EQ(messages.prompts(), QStringList{c.announced});
        if (c.asked.isEmpty())
            continue;
        messages.clear();
        select("Juegos");
        messages.answer(forms::vbYes);
        messages.answer(forms::vbNo);
        options()->Command3_Click();
        // value(1) gives an empty string if no second prompt came, so the comparison fails instead
        // of reading out of range.
        EXPECT_EQ(messages.prompts().value(1), c.asked);
    }
}

TEST_F(Form2Test, AddingToACutFileAsksFirstAndTheEditorStaysOpenWhenTheUserDeclines)
{
    const QByteArray cut = pivola_test::cutGroupFile(5000);
    writeBytes(file("pivola.dat"), cut);
    bool openAfterNo = false;
    QByteArray afterNo;
    // Inside the editor, No to the cut-file question keeps the editor open and the file unchanged;
    // Yes then stores Nuevo.
    whenModal([&](QWidget* modal) {
        auto* editor = qobject_cast<Form4*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->Text1->setText("Nuevo");
        messages.answer(forms::vbNo);
        editor->Command1_Click();
        openAfterNo = editor->isVisible();
        afterNo = readBytes(file("pivola.dat"));
        messages.answer(forms::vbYes);
        editor->Command1_Click();
    });
    messages.clear();
    options()->Command1_Click();
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(afterNo, cut);
    // The stray 1400 bytes are dropped and Nuevo is appended: 3 × 1800 bytes, with Trabajo and
    // Juegos first.
    EXPECT_EQ(readBytes(file("pivola.dat")).size(), 3 * 1800);
    EXPECT_EQ(names(), (QStringList{"Trabajo", "Juegos", "Nuevo"}));
    ASSERT_EQ(messages.prompts().size(), 2); // asked twice; the list that follows is whole
    EXPECT_TRUE(messages.prompts()[0].endsWith("¿Desea continuar?"));
}

TEST_F(Form2Test, ReportErrorsEnablesTheWayToReport)
{
    // Check1 enables Option1 and Option2. When read from pivola.ini, report errors 0 disables
    // them. The last two values decide which is checked: both #FALSE# check neither, and both
    // #TRUE# check Option2 only.
    options()->Check1->setChecked(false);
    EXPECT_FALSE(options()->Option1->isEnabled());
    EXPECT_FALSE(options()->Option2->isEnabled());
    options()->Check1->setChecked(true);
    EXPECT_TRUE(options()->Option1->isEnabled());

    writeIni({"\"\"", "\" 0\"", "\" 0\"", "\" 0\"", "#FALSE#", "#FALSE#"});
    start();
    EXPECT_FALSE(options()->Option1->isEnabled());
    EXPECT_FALSE(options()->Option1->isChecked());
    EXPECT_FALSE(options()->Option2->isChecked());

    writeIni({"\"\"", "\" 0\"", "\" 1\"", "\" 0\"", "#TRUE#", "#TRUE#"});
    start();
    EXPECT_FALSE(options()->Option1->isChecked());
    EXPECT_TRUE(options()->Option2->isChecked());
}

TEST_F(Form2Test, AceptarWritesTheSettingsAndCancelarKeepsThemInForceOnly)
{
    // Aceptar writes the group as typed, inner quotes included, inside one more pair of quotes.
    // parseSettings strips only the first and last character, so the next start reads the same
    // text back.
    options()->Combo1->setEditText("Juegos de \"mesa\"");
    options()->Check2->setChecked(true);
    options()->Option2->setChecked(true);
    options()->Command4_Click();
    EXPECT_EQ(readBytes(file("pivola.ini")),
              QByteArray("\"Juegos de \"mesa\"\"\r\n\" 0\"\r\n\" 1\"\r\n\" 1\"\r\n#FALSE#\r\n#TRUE#\r\n"));
    start();
    EXPECT_EQ(options()->Combo1->currentText(), "Juegos de \"mesa\"");
    EXPECT_TRUE(options()->Option2->isChecked());

    const QByteArray saved = readBytes(file("pivola.ini"));
    // Cancelar leaves pivola.ini as saved, but the unchecked Check1 stays in force.
    options()->Check1->setChecked(false);
    options()->Command5_Click();
    EXPECT_EQ(readBytes(file("pivola.ini")), saved);
    EXPECT_FALSE(options()->Check1->isChecked());
}

TEST_F(Form2Test, TheCloseBoxActsAsCancelarAndKeepsTheSettings)
{
    const QString program = makeProgram("ok");
    storeGroup(makeGroup("Mixto", {{1, "Falta", "/no/existe"}, {2, "Bien", program}}));
    const QByteArray saved = readBytes(file("pivola.ini"));
    // The close box keeps the window's edits in force without saving them. With Check1 unchecked,
    // the next launch of Mixto says nothing about its missing program.
    whenModal([this](QWidget* modal) {
        ASSERT_EQ(modal, options());
        options()->Combo1->setEditText("Mixto");
        options()->Check1->setChecked(false);
        modal->close();
    });
    main->Command2_Click();
    EXPECT_FALSE(options()->isVisible());
    EXPECT_FALSE(options()->Check1->isChecked());
    EXPECT_EQ(options()->Combo1->currentText(), "Mixto");
    EXPECT_EQ(readBytes(file("pivola.ini")), saved);

    // The next launch reports nothing, as the window left it.
    main->Combo1->setEditText("Mixto");
    main->Command1_Click();
    EXPECT_TRUE(messages.shown().empty());

    // A later save writes what the window holds, not the initial values.
    ASSERT_TRUE(GuardarConfiguracion());
    EXPECT_EQ(readBytes(file("pivola.ini")),
              QByteArray("\"Mixto\"\r\n\" 0\"\r\n\" 0\"\r\n\" 0\"\r\n#TRUE#\r\n#FALSE#\r\n"));
}

TEST_F(Form2Test, ADefaultGroupOutsideTheCodePageIsRefusedAndTheWindowStaysOpen)
{
    const QByteArray saved = readBytes(file("pivola.ini"));
    // Ω is not in Windows-1252, so Aceptar is refused, the window stays open and the file is
    // untouched. The message names the character.
    whenModal([this](QWidget*) {
        options()->Combo1->setEditText(QStringLiteral("Ωmega"));
        options()->Command4_Click();
        EXPECT_TRUE(options()->isVisible());
        options()->Command5_Click();
    });
    main->Command2_Click();
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("«Ω»")));
    EXPECT_EQ(readBytes(file("pivola.ini")), saved);
}

TEST_F(Form2Test, AgregarStoresANewGroupThroughTheEditor)
{
    // The name keeps its leading blanks in the record at offset 3 × 1800, "  Nuevo " with a blank
    // after it, while names() shows it trimmed. Entry index 3 gets the path and the minimised flag
    // 1.
    whenModal([](QWidget* modal) {
        auto* editor = qobject_cast<Form4*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Añadir grupo");
        EXPECT_TRUE(editor->Text1->text().isEmpty());
        editor->Text1->setText("  Nuevo");
        editor->Text2[3]->setText("Calc");
        editor->Text3[3]->setText("/usr/bin/calc");
        editor->Check1[3]->setChecked(true);
        editor->Command1_Click();
    });
    options()->Command1_Click();
    EXPECT_EQ(names(), (QStringList{"oficina", "Juegos", "Arte", "Nuevo"}));
    EXPECT_EQ(readBytes(file("pivola.dat")).mid(3 * 1800, 8), QByteArray("  Nuevo "));
    const GrupoAplicaciones g = storedGroup(home.path(), "Nuevo");
    EXPECT_EQ(trimBlanks(g.Aplicaciones[3].Ruta), "/usr/bin/calc");
    EXPECT_EQ(g.Aplicaciones[3].Minimizado, 1);
    EXPECT_TRUE(items(options()->List1).contains("Nuevo"));
}

TEST_F(Form2Test, ModificarKeepsAPathWithoutANameAndANewNameMakesANewGroup)
{
    // Entries without a name still show their path. The minimised box is enabled only where a path
    // exists: index 2 has one and index 1 does not.
    select("oficina");
    whenModal([](QWidget* modal) {
        auto* editor = qobject_cast<Form4*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Text1->text(), "oficina");
        EXPECT_EQ(editor->Text2[0]->text(), "Agenda");
        EXPECT_EQ(editor->Text2[2]->text(), "");
        EXPECT_EQ(editor->Text3[2]->text(), "/opt/sin-nombre");
        EXPECT_TRUE(editor->Check1[2]->isEnabled());
        EXPECT_FALSE(editor->Check1[1]->isEnabled());
        EXPECT_TRUE(editor->Check1[4]->isChecked());
        editor->Command1_Click(); // same name: asks, Yes
    });
    // This Yes is queued before the editor opens and answers the replace question raised by its
    // Command1_Click.
    messages.answer(forms::vbYes);
    options()->Command2_Click();
    EXPECT_EQ(messages.lastPrompt(), "Este grupo ya existe, ¿Está seguro de que desea actualizar su contenido?");
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2);
    EXPECT_EQ(trimBlanks(storedGroup(home.path(), "oficina").Aplicaciones[2].Ruta), "/opt/sin-nombre");

    select("oficina");
    whenModal([](QWidget* modal) {
        auto* editor = qobject_cast<Form4*>(modal);
        // A new name stores a copy as a fourth group, entry index 4 included, and leaves oficina
        // in place.
        editor->Text1->setText("Oficina 2");
        editor->Command1_Click();
    });
    options()->Command2_Click();
    EXPECT_EQ(names(), (QStringList{"oficina", "Juegos", "Arte", "Oficina 2"}));
    EXPECT_EQ(trimBlanks(storedGroup(home.path(), "Oficina 2").Aplicaciones[4].Ruta), "/opt/notas");
}

TEST_F(Form2Test, AnsweringNoToReplaceClosesTheEditorAndLosesTheEdits)
{
    const QByteArray before = readBytes(file("pivola.dat"));
    select("Juegos");
    // No to the replace question closes the editor and drops the edit to entry index 1, so
    // pivola.dat is unchanged.
    messages.answer(forms::vbNo);
    bool closed = false;
    whenModal([&closed](QWidget* modal) {
        auto* editor = qobject_cast<Form4*>(modal);
        editor->Text2[1]->setText("Damas");
        editor->Command1_Click();
        closed = !editor->isVisible();
    });
    options()->Command2_Click();
    EXPECT_TRUE(closed);
    EXPECT_EQ(readBytes(file("pivola.dat")), before);
}
