/*
 * Tests the configuration window. It opens from the Miscelanea menu or the toolbar as a single
 * maximised subwindow and does not take over the command target. It shows the stored CONFIGURACION
 * row on its tabs and stores edits on Aceptar or on an ordinary close, but not on Cancelar.
 * Brought back to the front, it refreshes counters that were stored meanwhile, and its listings
 * tab picks fonts through a chooser. The fixture opens the window by its menu item, types into
 * boxes as a user would, and checks the registry after pending deletes are run. The font chooser
 * is a static hook that the destructor resets.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/frame/configuracion.h"
#include "platform/forms/qt_translations.h"

#include "platform/forms/window_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using namespace zentrafix_test;
using zentrafix::configuracion;

namespace {

class ConfiguracionTest : public MainWindowTest {
protected:
    // The chooser is static and a test's lambda captures its locals, so it is reset here to keep a
    // later test from calling into a finished one.
    ~ConfiguracionTest() override { configuracion::setFontChooser(nullptr); }

    // Opens through the menu item, as a user does, then fetches the widget from the registry; the
    // result is null if the registry holds no configuracion.
    configuracion* open()
    {
        main->menuItem("Miscelanea/Configuración")->trigger();
        return qobject_cast<configuracion*>(program().windows().find("configuracion"));
    }

    // Selecting everything first makes the typed keys replace the content: a box holding "1" typed
    // with "57" ends as "57", not "157".
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // A closed window only goes away when its deferred delete runs, so pending deletes are flushed
    // before the registry is asked.
    bool isOpen() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return program().windows().isOpen("configuracion");
    }
};

// Captions in tab index order, so a comparison also checks their order.
QStringList tabCaptions(const QTabWidget* tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

} // namespace

TEST_F(ConfiguracionTest, ShowsTheStoredRowOnItsTabs)
{
    // Set beforehand so the check after opening shows configuracion leaves the registered command
    // target alone.
    program().FORMULARIO_ACTIVO = "FCLIENTES";
    configuracion* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cónfiguración");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES"); // it does not register
    EXPECT_EQ(tabCaptions(w->SSTab1), (QStringList{"Constantes", "Datos Empresa", "Listados"}));
    EXPECT_EQ(tabCaptions(w->SSTab2),
              (QStringList{"Entradas", "Clientes", "Pendiente", "Artículo por Proveedores", "Extracto", "Diario",
                           "Libro", "Tarifa", "Existencias"}));
    // These are the stored default row's values and each box's maxLength limit, read through the
    // window's boxes.
    EXPECT_EQ(w->box("IVA1")->text(), "16");
    EXPECT_EQ(w->box("IVA1")->maxLength(), 2);
    EXPECT_EQ(w->box("EURO")->text(), "166,386");
    EXPECT_EQ(w->box("N_FRA")->text(), "1");
    EXPECT_EQ(w->box("TARIFA_LETRA")->text(), "Courier New");
    EXPECT_EQ(w->box("TARIFA_PUNTOS")->maxLength(), 5);
    EXPECT_EQ(w->box("NOMBRE_FISCAL")->maxLength(), 50);
    EXPECT_EQ(w->box("CP")->maxLength(), 5);
    EXPECT_EQ(w->box("RECARGO_PROPIO")->maxLength(), 3);
    EXPECT_TRUE(w->check("DIVIDE")->isChecked());
    EXPECT_FALSE(w->check("DOBLEMONEDA")->isChecked());
    EXPECT_EQ(w->check("IVAINCLUIDO")->text(), "&Entrada de precios con I.V.A. Incluido");
    EXPECT_EQ(w->Aceptar->toolTip(), "Almacena las modificaciones");
    EXPECT_EQ(w->Cancelar->toolTip(), "Sale sin salvar los cambios");
    EXPECT_EQ(w->box("NUMEROREAL"), nullptr); // not shown

    // The toolbar button reaches the same window.
    EXPECT_EQ(main->toolButton("Cónfiguración")->isEnabled(), true);
    // A second request for the window reuses it: the registry still returns the same widget and
    // the frame holds one subwindow.
    main->toolButton("Cónfiguración")->click();
    EXPECT_EQ(program().windows().find("configuracion"), w);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

TEST_F(ConfiguracionTest, AceptarStoresTheRowThenSaysSo)
{
    configuracion* w = open();
    type(w->box("N_FRA"), "57");
    type(w->box("IVA1"), "18");
    type(w->box("EURO"), "200,5");
    type(w->box("NOMBRE_COMERCIAL"), "REPARACIONES O'NEIL");
    w->check("DOBLEMONEDA")->click();
    std::vector<QVariant> atMessage;
    // The hook runs while the message is up and reads the row at that moment; returning 0 answers
    // the box. What it captures proves the row was written before the user was told.
    messages.onShow([&](const forms::ShownMessage&) {
        atMessage = {configField("N_FRA").toInt(), configField("NOMBRE_COMERCIAL").toString()};
        return 0;
    });
    w->Aceptar->click();
    EXPECT_EQ(prompts(), QStringList{"Nueva Configuración almacenada"});
    // The message came once the row was stored.
    ASSERT_EQ(atMessage.size(), 2u);
    EXPECT_EQ(atMessage[0].toInt(), 57);
    EXPECT_EQ(atMessage[1].toString(), "REPARACIONES O'NEIL");
    EXPECT_EQ(configField("IVA1").toDouble(), 18);
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 200.5);
    EXPECT_TRUE(configField("DOBLEMONEDA").toBool());
    EXPECT_FALSE(isOpen());
    // Aceptar updates the single row rather than adding one.
    EXPECT_EQ(datos().openRecordset("CONFIGURACION").recordCount(), 1);
}

// Another window stored a ticket while this one stayed open behind it: shown 2, stored 3.
TEST_F(ConfiguracionTest, BroughtBackItShowsTheCountersStoredMeanwhile)
{
    // Writes the counter straight into the row, as another window storing a ticket would, without
    // going through configuracion.
    const auto storeCounter = [](int value) {
        db::Recordset rs = datos().openRecordset("CONFIGURACION");
        rs.edit();
        rs.setValue("NUMEROENTRADA", value);
        rs.update();
    };
    storeCounter(2);
    configuracion* w = open();
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QMdiArea* area = sub->mdiArea();
    EXPECT_EQ(w->box("NUMEROENTRADA")->text(), "2");

    // A plain extra subwindow takes activation away; activating sub again is what makes the window
    // reread the stored counters, so the box goes from 2 to 3.
    auto* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    storeCounter(3);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(w->box("NUMEROENTRADA")->text(), "3");

    // Typing waiting to be stored stays; Aceptar stores it and leaves the other counters be.
    type(w->box("N_FRA"), "12");
    // While N_FRA holds unsaved typing, reactivation must keep that box's text and still pick up
    // the stored counter, now 4.
    area->setActiveSubWindow(other);
    storeCounter(4);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(w->box("N_FRA")->text(), "12");
    // Aceptar writes N_FRA as 12 and leaves NUMEROENTRADA at the 4 stored behind the window.
    w->Aceptar->click();
    EXPECT_EQ(configField("N_FRA"), db::Value(12));
    EXPECT_EQ(configField("NUMEROENTRADA"), db::Value(4));
}

TEST_F(ConfiguracionTest, AFailedWriteShowsTheErrorAndChangesNothing)
{
    configuracion* w = open();
    type(w->box("N_FRA"), "99");
    // "abc" cannot go into EURO, so the whole write fails; N_FRA, typed validly as 99, is not
    // stored either.
    type(w->box("EURO"), "abc");
    w->Aceptar->click();
    ASSERT_EQ(prompts().size(), 1);
    // A single prompt carrying the error, and no success message after it.
    EXPECT_TRUE(prompts().first().startsWith("Error:13 ")) << prompts().first().toStdString();
    EXPECT_FALSE(prompts().contains("Nueva Configuración almacenada"));
    EXPECT_EQ(configField("N_FRA"), db::Value(1));
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 166.386);
    // The window stays open with what was typed, so the user can correct the one bad box and press
    // Aceptar again, as done below.
    EXPECT_TRUE(isOpen()); // the typing is still there to be mended
    EXPECT_EQ(w->box("EURO")->text(), "abc");

    // Mended, it stores.
    type(w->box("EURO"), "166,386");
    w->Aceptar->click();
    EXPECT_EQ(prompts().last(), "Nueva Configuración almacenada");
    EXPECT_EQ(configField("N_FRA"), db::Value(99));
}

TEST_F(ConfiguracionTest, CancelarClosesWithoutStoring)
{
    configuracion* w = open();
    type(w->box("CP"), "28001");
    w->check("IVAINCLUIDO")->click();
    w->Cancelar->click();
    EXPECT_FALSE(isOpen());
    // Cancelar leaves the row as it was: CP empty and IVAINCLUIDO unchecked, with no message
    // shown.
    EXPECT_EQ(configField("CP").toString(), "");
    EXPECT_FALSE(configField("IVAINCLUIDO").toBool());
    EXPECT_TRUE(messages.shown().empty());

    // Closing the window otherwise stores what was typed, as bound boxes do.
    w = open();
    type(w->box("CP"), "28002");
    // Closing the subwindow, rather than pressing Cancelar, stores the typed CP.
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(configField("CP").toString(), "28002");
}

// Qt's own dialogs speak the program's language: the font dialog of the listings' tab shows
// Spanish buttons and captions.
TEST_F(ConfiguracionTest, TheSystemFontDialogSpeaksSpanish)
{
    ASSERT_EQ(forms::loadQtTranslations(), QString());
    configuracion* w = open();
    // Index 2 of SSTab1 is "Listados" and index 7 of SSTab2 is "Tarifa", going by the captions
    // checked above.
    w->SSTab1->setCurrentIndex(2);
    w->SSTab2->setCurrentIndex(7); // "Tarifa"
    QStringList buttons, labels;
    // No fake chooser is set, so the real QFontDialog comes up; its button texts and labels are
    // collected with mnemonic ampersands removed, then it is rejected.
    whenModal([&](QWidget* dialog) {
        ASSERT_NE(qobject_cast<QFontDialog*>(dialog), nullptr);
        for (const QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
            buttons << b->text().remove(u'&');
        for (const QLabel* l : dialog->findChildren<QLabel*>())
            labels << l->text().remove(u'&');
        static_cast<QDialog*>(dialog)->reject();
    });
    w->Command1[7]->click();
    // The translators that loadQtTranslations installed on the application are removed and deleted
    // so later tests see Qt's own texts untranslated.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // Sorted because the order of a dialog's buttons depends on the platform style.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Aceptar", "Cancelar"}));
    EXPECT_TRUE(labels.contains("Tipo de letra")) << labels.join('|').toStdString();
    EXPECT_EQ(w->box("TARIFA_LETRA")->text(), "Courier New"); // cancelled: nothing changes
}

TEST_F(ConfiguracionTest, FontDialogFillsTheListingInFront)
{
    QFont asked;
    std::optional<QFont> answer;
    // The fake records the font it was offered and returns answer; std::nullopt stands for the
    // user cancelling.
    configuracion::setFontChooser([&](const QFont& initial, QWidget*) {
        asked = initial;
        return answer;
    });
    configuracion* w = open();
    w->SSTab1->setCurrentIndex(2);
    w->SSTab2->setCurrentIndex(7); // "Tarifa"

    answer = std::nullopt; // cancelled: nothing changes
    w->Command1[7]->click();
    // The chooser is offered the listing's current font, read from its LETRA box.
    EXPECT_EQ(asked.family(), "Courier New");
    EXPECT_EQ(w->box("TARIFA_LETRA")->text(), "Courier New");
    EXPECT_EQ(w->box("TARIFA_PUNTOS")->text(), "10");

    QFont arial("Arial");
    arial.setPointSize(12);
    answer = arial;
    w->Command1[7]->click();
    EXPECT_EQ(w->box("TARIFA_LETRA")->text(), "Arial");
    EXPECT_EQ(w->box("TARIFA_PUNTOS")->text(), "12");
    // After a choice, focus moves on to that listing's lines box, and other listings keep their
    // fonts.
    EXPECT_EQ(w->focusWidget(), w->box("TARIFA_LINEAS"));
    EXPECT_EQ(w->box("EXISTENCIAS_LETRA")->text(), "Courier New");

    QFont small("Arial");
    small.setPointSizeF(9.75);
    answer = small;
    w->SSTab2->setCurrentIndex(0);
    w->Command1[0]->click();
    // A fractional size is written with a decimal comma: 9.75 shows as "9,75".
    EXPECT_EQ(w->box("ENTRADAS_PUNTOS")->text(), "9,75");

    // The chosen fonts are stored only through Aceptar, as text taken from the boxes.
    w->Aceptar->click();
    EXPECT_EQ(configField("TARIFA_LETRA").toString(), "Arial");
    EXPECT_EQ(configField("TARIFA_PUNTOS").toString(), "12");
    EXPECT_EQ(configField("ENTRADAS_PUNTOS").toString(), "9,75");
}

TEST_F(ConfiguracionTest, ABoxThatGetsTheFocusSelectsItsText)
{
    // Focus events only happen inside an active window, so the frame is activated first.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    configuracion* w = open();
    QLineEdit* box = w->box("NOMBRE_FISCAL");
    box->setText("TALLERES PEREZ");
    // Index 1 is "Datos Empresa", the tab that holds the box, so the box can be shown and take
    // focus.
    w->SSTab1->setCurrentIndex(1);
    box->setFocus(Qt::TabFocusReason);
    // Lets the event loop run before the selection is read.
    QTest::qWait(10);
    EXPECT_EQ(box->selectedText(), "TALLERES PEREZ");
}
