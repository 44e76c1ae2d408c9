/*
 * Modal dialog that asks for a pesetas-per-euro rate and a target currency, then runs
 * convertPrices on the program's database. The constructor lays out the controls in twips and
 * calls Form_Activate, which prefills the rate from CONFIGURACION.EURO. Aceptar_Click checks the
 * typed rate and asks for confirmation. It disables the dialog and runs the conversion, feeding
 * the progress bar. It then reports either success or an unchanged database.
 */
#include "zentrafix/frame/euros.h"

#include "zentrafix/core/program.h"
#include "zentrafix/frame/euro_conversion.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/runtime/regional_number.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace zentrafix {

EUROS::EUROS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EUROS"));
    setWindowTitle(QStringLiteral("Euros a Pesetas"));
    // The fixed-size hint and the size set just below keep the twips layout from being stretched.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(forms::twipsToPixels(6360, 3480));

    Label1 = new QLabel(QStringLiteral("Convierte los precios de la base de datos de artículos de "), this);
    Label1->setGeometry(forms::twipsRect(240, 180, 5880, 255));
    Label2 = new QLabel(QStringLiteral("Euros a pesetas y de pesetas a euros."), this);
    Label2->setGeometry(forms::twipsRect(240, 435, 5880, 255));

    Label3 = new QLabel(QStringLiteral(" Valor del Cambio"), this);
    Label3->setGeometry(forms::twipsRect(240, 960, 1680, 315));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(forms::twipsRect(1980, 930, 1500, 345));
    Label3->setBuddy(Text1);

    auto* frame = new QGroupBox(this);
    frame->setGeometry(forms::twipsRect(3840, 780, 2280, 1020));
    auto* options = new QVBoxLayout(frame);
    Pesetas = new QRadioButton(QStringLiteral("Pesetas"), frame);
    Euros = new QRadioButton(QStringLiteral("Euros"), frame);
    options->addWidget(Pesetas);
    options->addWidget(Euros);
    // Euros is the target unless the user picks Pesetas.
    Euros->setChecked(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(forms::twipsRect(240, 2040, 5880, 300));

    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setToolTip(QStringLiteral("Inicia el Cambio"));
    Aceptar->setGeometry(forms::twipsRect(3000, 2640, 1500, 420));
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setToolTip(QStringLiteral("Abandona la opción"));
    Cancelar->setGeometry(forms::twipsRect(4620, 2640, 1500, 420));
    // With no auto-default button, pressing Enter in the rate box does not click Aceptar and start
    // a conversion.
    for (QPushButton* b : {Aceptar, Cancelar})
        b->setAutoDefault(false);
    connect(Aceptar, &QPushButton::clicked, this, &EUROS::Aceptar_Click);
    connect(Cancelar, &QPushButton::clicked, this, &EUROS::Cancelar_Click);

    // The dialog is centred on the primary screen only after its fixed size is set, because rect()
    // is used here.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Activate();
}

void EUROS::Form_Activate()
{
    try {
        db::Recordset conf = Program::instance().datos().openRecordset(QStringLiteral("CONFIGURACION"));
        if (conf.recordCount() > 0) {
            const db::Value rate = conf.value(QStringLiteral("EURO"));
            // A null EURO leaves the box empty rather than showing 0. runtime::CStr writes the
            // number with the regional decimal separator.
            Text1->setText(rate.isNull() ? QString() : runtime::CStr(rate.toDouble()));
        }
    } catch (const db::Error& e) {
        showFailure(e, this); // the box stays empty: the user types the rate
    }
}

void EUROS::Aceptar_Click()
{
    ProgressBar1->setValue(0);
    // runtime::CDbl reads the rate as the user typed it, with regional separators. Unreadable text
    // gives nullopt and is refused just below, together with 0, negatives and non-finite values.
    const std::optional<double> rate = runtime::CDbl(Text1->text());
    if (!rate || !std::isfinite(*rate) || *rate <= 0) {
        Aviso(QStringLiteral("Indique un valor del cambio mayor que cero"), forms::vbExclamation, this);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    if (Aviso(QStringLiteral("¿Esta seguro?, recuerde que puede alterar irremediablemente el precio de los artículos"),
              forms::vbYesNo + forms::vbQuestion, this)
        != forms::vbYes)
        return;

    const TargetCurrency target = Euros->isChecked() ? TargetCurrency::Euros : TargetCurrency::Pesetas;
    // Disabling the whole dialog plus excluding user input in processEvents lets the bar repaint
    // without a second click starting another conversion.
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int shown = 0;
    try {
        convertPrices(Program::instance().datos(), *rate, target, [this, &shown](int done, int total) {
            // The 64-bit product keeps 100 * done from overflowing. For example, with 250 rows,
            // row 3 gives 300 / 250 = 1 %, and the bar is redrawn only when the percentage
            // changes.
            const int percent = int(qint64(100) * done / total);
            if (percent != shown) {
                shown = percent;
                ProgressBar1->setValue(percent);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        });
    } catch (const db::Error& e) {
        // The cursor and the controls are restored before the message box, so the user is not left
        // with a wait cursor on a disabled dialog.
        QGuiApplication::restoreOverrideCursor();
        setEnabled(true);
        ProgressBar1->setValue(0);
        Aviso(e.message() + QStringLiteral("\nLos precios no se han cambiado."), forms::vbExclamation, this);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    // The bar is set to 100 explicitly, because the last percentage computed may already match
    // what is shown and so not redraw.
    ProgressBar1->setValue(100);
    Aviso(QStringLiteral("Traducción Realizada"), forms::vbOKOnly, this);
    accept();
}

void EUROS::Cancelar_Click() { reject(); }

} // namespace zentrafix
