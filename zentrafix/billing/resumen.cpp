/*
 * Modal dialog that asks for a date range and collects the client's delivery notes in it. Aceptar
 * parses both dates and disables the dialog while deliveryNotesForSummary runs with a progress
 * callback, then keeps the result in taken_ and accepts; the other button clears taken_ and
 * rejects. The keys in skip_ are passed unchanged to that query. Hovering either button writes its
 * hint through Program::MENSAJE.
 */
#include "zentrafix/billing/resumen.h"

#include "zentrafix/core/program.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/runtime/date_text.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace zentrafix {

namespace {

// The same words are used for the tooltips and for the hover messages in eventFilter.
const char* const kStartHint = "Comienza Facturación";
const char* const kCancelHint = "Cancela la facturación";

} // namespace

resumen::resumen(const QString& client, std::vector<qint64> skip, QWidget* parent)
    : QDialog(parent), client_(client), skip_(std::move(skip))
{
    setObjectName(QStringLiteral("resumen"));
    setWindowTitle(QStringLiteral("Resumen Albaranes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The dialog size and every geometry below are given in twips and converted to pixels.
    setFixedSize(forms::twipsToPixels(4680, 2520));

    Label1 = new QLabel(QStringLiteral("Fecha Inicial"), this);
    Label1->setGeometry(forms::twipsRect(240, 240, 1800, 285));
    Label2 = new QLabel(QStringLiteral("Fecha Final"), this);
    Label2->setGeometry(forms::twipsRect(2520, 240, 1800, 285));
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("numero2_%1").arg(i));
        // The mask fixes the digit layout but not the validity of the date; DBPush1_Click checks
        // that.
        box->setInputMask(QStringLiteral("99/99/9999"));
        box->setGeometry(forms::twipsRect(i == 0 ? 240 : 2520, 555, 1920, 345));
        numero2_[size_t(i)] = box;
    }
    Label1->setBuddy(numero2_[0]);
    Label2->setBuddy(numero2_[1]);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(forms::twipsRect(240, 1140, 4200, 300));

    dbpush1 = new QPushButton(QStringLiteral("Aceptar"), this);
    dbpush1->setObjectName(QStringLiteral("dbpush1_0"));
    dbpush1->setGeometry(forms::twipsRect(1080, 1680, 1560, 480));
    dbpush11 = new QPushButton(QStringLiteral("Cancellar"), this);
    dbpush11->setObjectName(QStringLiteral("dbpush11"));
    dbpush11->setGeometry(forms::twipsRect(2880, 1680, 1560, 480));
    // With autoDefault off, Enter in a date box presses neither button. The event filter catches
    // hovering over them.
    for (QPushButton* b : {dbpush1, dbpush11}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    dbpush1->setToolTip(QString::fromUtf8(kStartHint));
    dbpush11->setToolTip(QString::fromUtf8(kCancelHint));
    connect(dbpush1, &QPushButton::clicked, this, &resumen::DBPush1_Click);
    connect(dbpush11, &QPushButton::clicked, this, &resumen::DBPush11_Click);

    // Centres the dialog on the primary screen's available area; with no screen, the position is
    // left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void resumen::Form_Load()
{
    // The start defaults to this fixed date and the end to today, so pressing Aceptar unchanged
    // covers everything from then to today.
    numero2_[0]->setText(QStringLiteral("17/11/1972"));
    numero2_[1]->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void resumen::DBPush1_Click()
{
    // Dates are parsed under the Spanish locale whatever the system's locale is.
    static const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QDate bounds[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<QDate> d = runtime::CDate(numero2_[size_t(i)]->text().trimmed(), spanish);
        // A bad date stops before any query, and the offending box is focused with its text
        // selected.
        if (!d) {
            Aviso(QStringLiteral("La %1 no es una fecha válida: escríbala como dd/mm/aaaa")
                      .arg(i == 0 ? QStringLiteral("Fecha Inicial") : QStringLiteral("Fecha Final")),
                  forms::vbExclamation, this);
            numero2_[size_t(i)]->setFocus();
            numero2_[size_t(i)]->selectAll();
            return;
        }
        bounds[i] = *d;
    }

    ProgressBar1->setValue(0);
    // Disabling the dialog and excluding user input from processEvents lets the bar repaint while
    // no click reaches the dialog during the query.
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        taken_ = deliveryNotesForSummary(Program::instance().datos(), client_, bounds[0], bounds[1], skip_,
                                         [this](int percent) {
                                             ProgressBar1->setValue(percent);
                                             QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                         });
    } catch (const db::Error& e) {
        QGuiApplication::restoreOverrideCursor();
        setEnabled(true);
        ProgressBar1->setValue(0);
        taken_.clear();
        Aviso(e.message(), forms::vbExclamation, this);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    setEnabled(true);
    accept();
}

void resumen::DBPush11_Click()
{
    // taken_ is cleared so a caller reading it after reject finds nothing.
    taken_.clear();
    reject();
}

bool resumen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Enter) {
        if (watched == dbpush1)
            Program::instance().MENSAJE(QString::fromUtf8(kStartHint));
        else if (watched == dbpush11)
            Program::instance().MENSAJE(QString::fromUtf8(kCancelHint));
    }
    // The event is always passed on, so the buttons still handle hovering normally.
    return QDialog::eventFilter(watched, e);
}

} // namespace zentrafix
