/*
 * Builds the frameless birthday dialog at fixed pixel positions, masks it to an oval, and paints a
 * gradient ellipse behind its controls. fill() rebuilds the grid from a BirthdayList and enables
 * the e-mail button when any pupil has an address. CmdEmail_Click gathers the address column and
 * hands it to birthdayMailUrl and the shell. The constructor registers the window with Program,
 * and the destructor unregisters it only if it is still the one registered.
 */
#include "teachers/windows/frm_birthday.h"

#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/shell/shell.h"
#include "teachers/core/birthday_mail.h"
#include "teachers/core/birthdays.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

namespace teachers {

namespace {
// The client area in twips, and the oval cut from it (in pixels at 96 dots an inch).
constexpr int kWidthTwips = 7620;
constexpr int kHeightTwips = 4380;
// The mask, the painted ellipse and the gradient centre all derive from this one rectangle, so
// they stay aligned.
const QRect kOval(QPoint(3, 2), QPoint(510, 293));
} // namespace

QStringList FrmBirthday::columnTitles()
{
    // The trailing spaces only set the column widths. Headers show the trimmed title, and each
    // width is the padded title's advance plus 8 px.
    return {QStringLiteral("Pupil's name") + QString(42, QLatin1Char(' ')),
            QStringLiteral("Class") + QString(32, QLatin1Char(' ')),
            QStringLiteral("Age") + QString(6, QLatin1Char(' ')), QStringLiteral("IDClass"), QStringLiteral("Email")};
}

FrmBirthday::FrmBirthday(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmBirthday"));
    setWindowTitle(QStringLiteral("Happy birthday"));
    setWindowIcon(QIcon(pictures::birthdayIcon()));
    setFixedSize(forms::twipsToPixels(kWidthTwips, kHeightTwips));

    Shape1 = new Shape(this);
    Shape1->setBorderColor(vbColor(0x0080FF));
    Shape1->setBorderWidth(2);
    Shape1->setGeometry(56, 70, 396, 146);

    Image1 = new Picture(this);
    Image1->setPicture(pictures::birthdayCard());
    Image1->setGeometry(96, 18, 48, 48);
    // The picture and the date ignore the mouse, so presses on them reach the dialog and drag it.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    LblDate = new QLabel(this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    LblDate->setAlignment(Qt::AlignCenter);
    LblDate->setFont(serifFont(12, true));
    LblDate->setGeometry(146, 28, 270, 30);
    LblDate->setAttribute(Qt::WA_TransparentForMouseEvents);

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(64, 78, 380, 130);
    MSFlexGrid1->setColumnCount(5);
    MSFlexGrid1->verticalHeader()->hide();
    // Each row is the grid font's height plus 6 px.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(sansSerifFont(8.25, false)).height() + 6);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setFont(sansSerifFont(8.25, false));
    MSFlexGrid1->horizontalHeader()->setFont(sansSerifFont(8.25, true));
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList titles = columnTitles();
    const QFontMetrics metrics(MSFlexGrid1->horizontalHeader()->font());
    for (int c = 0; c < titles.size(); ++c) {
        MSFlexGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(titles[c].trimmed()));
        MSFlexGrid1->setColumnWidth(c, metrics.horizontalAdvance(titles[c]) + 8);
    }

    CmdEmail = new QPushButton(QStringLiteral("&Send an happy birthday email ?"), this);
    CmdEmail->setObjectName(QStringLiteral("CmdEmail"));
    CmdEmail->setGeometry(90, 222, 230, 28);
    CmdHide = new QPushButton(QStringLiteral("&Close"), this);
    CmdHide->setObjectName(QStringLiteral("CmdHide"));
    CmdHide->setGeometry(330, 222, 90, 28);
    connect(CmdEmail, &QPushButton::clicked, this, &FrmBirthday::CmdEmail_Click);
    connect(CmdHide, &QPushButton::clicked, this, &FrmBirthday::CmdHide_Click);

    // The date and mask are set before the window is registered with Program.
    Form_Load();
    Program::instance().setBirthdayForm(this);
}

FrmBirthday::~FrmBirthday()
{
    // The registration is cleared only when it still points here, so a newer birthday window that
    // registered itself is left in place.
    if (Program::instance().birthdayForm() == this)
        Program::instance().setBirthdayForm(nullptr);
}

void FrmBirthday::Form_Load()
{
    LblDate->setText(formatDate(Program::instance().now().date(), u"dddd, mmmm dd, yyyy"));
    // Qt lays windows out in logical pixels, so one oval serves every screen density.
    setMask(QRegion(kOval, QRegion::Ellipse));
}

void FrmBirthday::fill(const BirthdayList& list)
{
    // Clearing the contents and the row count empties the grid; rows are then appended in list
    // order, with the palette's text colour.
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setRowCount(0);
    const QPalette p = palette();
    bool anyAddress = false;
    for (const BirthdayPupil& pupil : list.pupils) {
        const int row = MSFlexGrid1->rowCount();
        MSFlexGrid1->insertRow(row);
        const QStringList cells{pupil.name, pupil.className, pupil.age, QString::number(pupil.classId), pupil.email};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setForeground(p.color(QPalette::WindowText));
            MSFlexGrid1->setItem(row, c, item);
        }
        anyAddress = anyAddress || !pupil.email.isEmpty();
    }
    // The grid starts with no current cell, so no row appears chosen.
    MSFlexGrid1->setCurrentCell(-1, -1);
    // An empty list, or pupils with no addresses, leaves the button disabled.
    CmdEmail->setEnabled(anyAddress);
}

void FrmBirthday::CmdEmail_Click()
{
    QStringList addresses;
    // Column 4 holds the address. Empty cells are passed along, and an empty URL from
    // birthdayMailUrl means no usable address was found.
    for (int row = 0; row < MSFlexGrid1->rowCount(); ++row)
        if (const QTableWidgetItem* item = MSFlexGrid1->item(row, 4))
            addresses << item->text();
    const QUrl url = birthdayMailUrl(addresses);
    if (url.isEmpty()) {
        forms::MsgBox(QStringLiteral("None of these pupils has a valid e-mail address."), forms::vbExclamation,
                      QString::fromLatin1(kProductName), this);
        return;
    }
    if (!shell::openUrl(url))
        forms::MsgBox(QStringLiteral("Your e-mail program could not be started."), forms::vbExclamation,
                      QString::fromLatin1(kProductName), this);
}

void FrmBirthday::CmdHide_Click() { hide(); }

void FrmBirthday::mousePressEvent(QMouseEvent* event)
{
    // The whole surface drags the window, as a title bar would.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // This fallback drag keeps the offset from the frame's corner to the cursor and applies it on
    // each move, so the grab point stays under the pointer.
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void FrmBirthday::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
}

void FrmBirthday::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void FrmBirthday::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(kOval.center(), kOval.width() / 2.0);
    glow.setColorAt(0, QColor(255, 250, 225));
    glow.setColorAt(1, QColor(255, 200, 120));
    p.setBrush(glow);
    p.setPen(QPen(QColor(200, 90, 20), 3));
    // The ellipse is inset by half its 3 px pen, so the stroke stays inside the oval mask.
    p.drawEllipse(QRectF(kOval).adjusted(1.5, 1.5, -1.5, -1.5));
}

} // namespace teachers
