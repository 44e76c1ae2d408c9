/*
 * Tests the template designer window and the value helpers behind it. Free helpers read and write
 * a template's row in TEXTO, look up the text a template ships with, and drive combo boxes as a
 * user would by emitting activated or editingFinished themselves. The tests check the size list
 * and the parsing of size text, opening maximised on the first template, that choosing a template,
 * font or size or typing stores into the row at once, that bad sizes and fonts are refused with a
 * message, and that Imprime prints the raw template in the box's font.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/frame/formato.h"
#include "zentrafix/frame/formato_values.h"
#include "zentrafix/printing/shipped_templates.h"

#include "platform/forms/window_registry.h"
#include "platform/print/printer_fonts.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

using namespace zentrafix_test;
using zentrafix::Formato;

namespace {

// The template's row in TEXTO, selected by its NOMBRE.
db::Recordset templateRow(const QString& name)
{
    return zentrafix::Program::instance().datos().openRecordset(QStringLiteral("TEXTO"),
                                                                db::eq(QStringLiteral("NOMBRE"), name));
}

// Sets font and size straight in the row, before or behind the window, to test how the window
// shows them.
void setTemplateFont(const QString& name, const db::Value& letra, const db::Value& puntos)
{
    db::Recordset rs = templateRow(name);
    rs.edit();
    rs.setValue(QStringLiteral("LETRA"), letra);
    rs.setValue(QStringLiteral("PUNTOS"), puntos);
    rs.update();
}

// Text of the named template as shipped; empty when no shipped template has that name.
QString shippedText(const QString& name)
{
    for (const zentrafix::TemplateRow& row : zentrafix::shippedTemplates())
        if (row.NOMBRE == name)
            return row.TEXTO;
    return {};
}

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it is
// emitted here to reach the window's handler; a missing item fails the test first.
void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Emitting editingFinished stands in for the user pressing Enter or leaving the box after typing.
void typeInto(QComboBox* box, const QString& text)
{
    box->setCurrentText(text);
    emit box->lineEdit()->editingFinished();
}

class FormatoTest : public MainWindowTest {
protected:
    Formato* open()
    {
        main->menuItem(QStringLiteral("Miscelanea/Formatos Impresos"))->trigger();
        auto* w = qobject_cast<Formato*>(program().windows().find(QStringLiteral("Formato")));
        EXPECT_NE(w, nullptr);
        return w;
    }
};

} // namespace

TEST(FormatoValues, SizeListIsInTextOrderWithTheSizesThePrinterTakes)
{
    const QStringList sizes = zentrafix::formato::sizeList(QStringLiteral("DejaVu Sans Mono"));
    // Thirty sizes sorted as text, so "1", "10", "11", "12" come first and "10" sorts before "8".
    ASSERT_EQ(sizes.size(), 30);
    EXPECT_EQ(sizes.mid(0, 4), (QStringList{"1", "10", "11", "12"}));
    EXPECT_LT(sizes.indexOf("10"), sizes.indexOf("8"));
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));

    const struct {
        const char* text;
        std::optional<double> size;
    } cases[] = {
        {"9", 9},
        {" 12 ", 12},
        {"9,75", 9.75},
        {"9.75", 9.75},
        {"2160", 2160},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"2161", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.234,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    // Both "," and "." are accepted as the decimal mark and spaces are trimmed. Sizes from above 0
    // to 2160 are accepted. Zero, negatives, 2161, thousands groups, nan, inf and non-numbers all
    // give no size.
    for (const auto& c : cases)
        EXPECT_EQ(zentrafix::formato::sizeFromText(QString::fromUtf8(c.text)), c.size) << c.text;
    EXPECT_EQ(zentrafix::formato::sizeText(9.75), QStringLiteral("9,75"));
    // Converting to the box's text and back keeps the "\r\n" line endings of the stored template.
    EXPECT_EQ(zentrafix::formato::templateText(zentrafix::formato::boxText("a\r\nb\r\n")),
              QStringLiteral("a\r\nb\r\n"));
}

TEST_F(FormatoTest, OpensMaximisedFromItsMenuItemAndToolButtonOnTheFirstTemplate)
{
    Formato* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Diseño Formato Impresos"));
    EXPECT_EQ(program().FORMULARIO_ACTIVO, QStringLiteral("FORMATO"));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The subwindow is checked for maximised only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sub->isMaximized());

    QStringList names;
    for (int i = 0; i < w->DBCOMBO1->count(); ++i)
        names << w->DBCOMBO1->itemText(i);
    EXPECT_EQ(names, (QStringList{"FACTURAS", "ALBARANES", "PEDIDO", "PRESUPUESTOS", "ENTRADAS"}));
    EXPECT_EQ(w->DBCOMBO1->currentText(), QStringLiteral("FACTURAS"));
    EXPECT_EQ(zentrafix::formato::templateText(w->Text1->toPlainText()), shippedText("FACTURAS"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("9"));
    EXPECT_EQ(w->Text1->font().pointSizeF(), 9);
    // The font list offers every printer font, and the size list the 30 sizes above.
    EXPECT_EQ(w->Combo1->count(), print::printerFonts().size());
    EXPECT_EQ(w->Combo2->count(), 30);
    EXPECT_EQ(w->Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(w->Imprime->toolTip(), QStringLiteral("Imprime el formulario de Ejemplo"));

    // Keys typed into the template list are discarded.
    QTest::keyClicks(w->DBCOMBO1, QStringLiteral("PE"));
    EXPECT_EQ(w->DBCOMBO1->currentText(), QStringLiteral("FACTURAS"));

    main->toolButton(QStringLiteral("Diseño formato impreso"))->click();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(program().windows().find(QStringLiteral("Formato")), w);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FormatoTest, ChoosingTemplateFontAndSizeAndTypingStoreIntoTheRow)
{
    // The row's font and size are set before opening, so the window must read them when ALBARANES
    // is chosen.
    setTemplateFont("ALBARANES", QStringLiteral("DejaVu Serif"), 11);
    Formato* w = open();
    ASSERT_NE(w, nullptr);

    choose(w->DBCOMBO1, QStringLiteral("ALBARANES"));
    EXPECT_EQ(zentrafix::formato::templateText(w->Text1->toPlainText()), shippedText("ALBARANES"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("11"));
    EXPECT_EQ(w->fontSize(), 11);
    EXPECT_EQ(w->Text1->font().pointSizeF(), 11);

    // A character typed stores the box's font and size, and the text, at once.
    w->Text1->moveCursor(QTextCursor::Start);
    QTest::keyClicks(w->Text1, QStringLiteral("X"));
    db::Recordset row = templateRow("ALBARANES");
    EXPECT_EQ(row.value("TEXTO").toString(), QStringLiteral("X") + shippedText("ALBARANES"));
    EXPECT_EQ(row.value("LETRA").toString(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(row.value("PUNTOS").toDouble(), 11);

    // A font and a size chosen from the lists go to the box and to the row.
    choose(w->Combo1, w->Combo1->itemText(0));
    const QString firstFont = w->Combo1->itemText(0);
    EXPECT_EQ(w->fontName(), firstFont);
    // A size with a decimal comma is taken, applied to the box font and stored as 12.5.
    typeInto(w->Combo2, QStringLiteral("12,5"));
    EXPECT_EQ(w->fontSize(), 12.5);
    EXPECT_EQ(w->Text1->font().pointSizeF(), 12.5);
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("12,5"));
    row = templateRow("ALBARANES");
    EXPECT_EQ(row.value("LETRA").toString(), firstFont);
    EXPECT_EQ(row.value("PUNTOS").toDouble(), 12.5);

    // The other templates were not touched; coming back shows the typing.
    choose(w->DBCOMBO1, QStringLiteral("FACTURAS"));
    EXPECT_EQ(w->fontSize(), 9);
    EXPECT_EQ(templateRow("FACTURAS").value("TEXTO").toString(), shippedText("FACTURAS"));
    choose(w->DBCOMBO1, QStringLiteral("ALBARANES"));
    EXPECT_TRUE(w->Text1->toPlainText().startsWith(QStringLiteral("X")));
    EXPECT_EQ(w->fontSize(), 12.5);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FormatoTest, BadSizesAreRefusedWithAMessageAndChangeNothing)
{
    Formato* w = open();
    ASSERT_NE(w, nullptr);
    // Each bad entry gives exactly one OK-only exclamation message and puts the list back to the
    // last good size, 9.
    for (const char* typed : {"0", "abc", "-3", "3000", ""}) {
        messages.clear();
        typeInto(w->Combo2, QString::fromUtf8(typed));
        ASSERT_EQ(messages.shown().size(), 1u) << typed;
        EXPECT_EQ(messages.lastPrompt(), zentrafix::formato::badSizeMessage(QString::fromUtf8(typed)));
        EXPECT_EQ(messages.shown().front().style, forms::vbOKOnly | forms::vbExclamation);
        EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("9")) << typed;
        EXPECT_EQ(w->fontSize(), 9);
        EXPECT_EQ(w->Text1->font().pointSizeF(), 9);
    }
    EXPECT_EQ(templateRow("FACTURAS").value("PUNTOS").toDouble(), 9);

    messages.clear();
    // An empty font name is refused and the previous font is put back.
    typeInto(w->Combo1, QString());
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("Elija un tipo de letra de la lista."));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Courier New"));

    // A row holding a size the printer cannot take shows in the size the box had.
    setTemplateFont("PEDIDO", QStringLiteral("Courier New"), 0);
    messages.clear();
    choose(w->DBCOMBO1, QStringLiteral("PEDIDO"));
    EXPECT_EQ(w->fontSize(), 9);
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("9"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FormatoTest, ImprimePrintsTheRawTemplateInTheBoxFont)
{
    print::PrinterCapture printer;
    Formato* w = open();
    ASSERT_NE(w, nullptr);
    choose(w->DBCOMBO1, QStringLiteral("ENTRADAS"));
    // Printing uses the size now in the box, 10, not the one the row held before.
    typeInto(w->Combo2, QStringLiteral("10"));
    w->Imprime->click();

    const auto documents = printer.recording().endedDocuments();
    ASSERT_EQ(documents.size(), 1u);
    QStringList expected = shippedText("ENTRADAS").split(QStringLiteral("\r\n"));
    const QStringList printed = documents.front().textLines();
    // The last piece after the final "\r\n" is left out of the comparison; every line before it
    // must be printed as written.
    ASSERT_GE(printed.size(), expected.size() - 1);
    EXPECT_EQ(printed.mid(0, expected.size() - 1), expected.mid(0, expected.size() - 1));
    EXPECT_TRUE(printed.join(u'\n').contains(QStringLiteral("|NC|"))); // tokens stay as typed
    // The first text drawn on the first page carries the box's font and size.
    const print::RecordedText& first = documents.front().pages.front().texts.front();
    EXPECT_EQ(first.font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(first.font.size, 10);
    EXPECT_TRUE(messages.shown().empty());
}
