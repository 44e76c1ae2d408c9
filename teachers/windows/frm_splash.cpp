/*
 * Draws the product card on a fixed-size frameless dialog and drives it with one timer whose Tag
 * selects the mode. During start-up, Form_Load sets the Tag to "Splash", so the first tick opens
 * the main window and hides the card. With an empty Tag the card is the About box: each tick
 * shrinks it toward its centre until it is hidden and put back at full size. A key press, a
 * release over the dialog or a watched child, or a press on the frame starts the timer again. The
 * window registers itself with Program for its whole life.
 */
#include "teachers/windows/frm_splash.h"

#include "platform/forms/twips.h"
#include "teachers/core/pictures.h"
#include "teachers/core/program.h"
#include "teachers/windows/controls.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace teachers {

namespace {
// The card's full size and the logo's home square, all in twips.
constexpr int kWidth = 7480;
constexpr int kHeight = 4080;
constexpr int kLogoLeft = 330;
constexpr int kLogoTop = 1875;
constexpr int kLogoSize = 1200;
} // namespace

// Each control is placed in twips, and the whole card is built before restoreAboutPlacement sizes
// the window.
frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QString::fromLatin1(kProductName));
    setWindowIcon(pictures::appIcon());
    setMinimumSize(1, 1);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(250, 248, 240));
    setPalette(p);
    setAutoFillBackground(true);

    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame1->setLineWidth(1);
    Frame1->setMidLineWidth(1);
    setTwipsGeometry(Frame1, 120, 60, 7240, 3900);

    lblCompanyProduct = label(QStringLiteral("Timetables, classes and grades for teachers"), 1800, 330, 5300, 300);
    lblCompanyProduct->setFont(sansSerifFont(9.75, true));

    // This copy sits 30 twips right of and below lblProductName in a lighter colour. Created
    // first, it lies beneath and shows as a shadow.
    lblProductName1 = label(QString::fromLatin1(kProductName), 1830, 730, 5200, 900);
    lblProductName1->setFont(serifFont(36, true));
    lblProductName1->setStyleSheet(QStringLiteral("color: #c8b070;"));
    lblProductName = label(QString::fromLatin1(kProductName), 1800, 700, 5200, 900);
    lblProductName->setFont(serifFont(36, true));
    lblProductName->setStyleSheet(QStringLiteral("color: #1d3f73;"));

    lblPlatform = label(QStringLiteral("For Windows 95 & 98"), 1800, 1750, 3600, 360);
    lblPlatform->setFont(sansSerifFont(12, true));
    lblVersion = label(QStringLiteral("2000"), 5500, 1750, 1500, 360);
    lblVersion->setFont(sansSerifFont(12, true));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Line1 = new Line(this);
    Line1->setColor(QColor(120, 120, 120));
    Line1->setLineWidth(1);
    Line1->setPoints(1800, 2400, 7000, 2400);

    lblCopyright = label(QStringLiteral("Copyright \u00A9 2000. All rights reserved."), 1800, 2550, 5200, 270);
    lblCompany
        = label(QStringLiteral("Lumendo is free for every teacher who keeps a timetable."), 1800, 2850, 5200, 270);
    lblWarning = label(QStringLiteral("Your pupils' names, birthdays and grades stay on this computer."), 1800, 3150,
                       5200, 270);
    for (QLabel* l : {lblCopyright, lblCompany, lblWarning})
        l->setFont(sansSerifFont(8.25, false));

    imgLogo = new Picture(this);
    imgLogo->setPicture(pictures::productLogo());
    setTwipsGeometry(imgLogo, kLogoLeft, kLogoTop, kLogoSize, kLogoSize);

    // An interval of 1 ms makes every tick follow at once, so the shrinking runs as fast as the
    // event loop allows.
    TmrHide = new Timer(this);
    TmrHide->setInterval(1);
    connect(TmrHide, &QTimer::timeout, this, &frmSplash::TmrHide_Timer);

    // Clicks that land on these children also restart the timer through eventFilter.
    for (QObject* o :
         std::initializer_list<QObject*>{Frame1, imgLogo, lblProductName, lblProductName1, lblCompanyProduct,
                                         lblPlatform, lblVersion, lblCopyright, lblCompany, lblWarning})
        o->installEventFilter(this);

    restoreAboutPlacement();
    Program::instance().setSplash(this);
}

// The registration is cleared only if Program still points at this window, so a newer splash is
// not unregistered.
frmSplash::~frmSplash()
{
    if (Program::instance().splash() == this)
        Program::instance().setSplash(nullptr);
}

QLabel* frmSplash::label(const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, this);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

// Arms the start-up pass and sets pointer 13 until the first tick restores 0.
void frmSplash::Form_Load()
{
    TmrHide->Tag = QStringLiteral("Splash");
    TmrHide->setEnabled(true);
    setMousePointer(13);
}

// With Tag "Splash" this tick ends start-up. With any other non-empty Tag it does nothing. With an
// empty Tag it is one step of the About animation.
void frmSplash::TmrHide_Timer()
{
    // The Tag is cleared first, so every later tick runs the About animation instead of reopening
    // the main window.
    if (TmrHide->Tag == QLatin1String("Splash")) {
        TmrHide->Tag.clear();
        TmrHide->setEnabled(false);
        if (const auto& opener = Program::instance().mainWindowOpener)
            opener();
        setMousePointer(0);
        hide();
        return;
    }
    // A non-empty Tag other than "Splash" is treated as busy, and the tick returns without
    // animating.
    if (!TmrHide->Tag.isEmpty())
        return;
    // Each step takes 440 twips off the width, so a 7480-twip card reaches 0 after 17 steps. The
    // 18th step lands here, hides the card and restores its size and logo for the next About.
    if (twips_.width() < 440) {
        TmrHide->setEnabled(false);
        hide();
        restoreAboutPlacement();
        return;
    }
    // The logo moves 40 twips left and 160 up each step, and raise keeps it above the labels it
    // now overlaps.
    setTwipsGeometry(imgLogo, leftTwips(imgLogo) - 40, topTwips(imgLogo) - 160, kLogoSize, kLogoSize);
    imgLogo->raise();
    // Trimming 220 from each side and 120 from top and bottom keeps the shrinking card centred on
    // the same point.
    twips_ = QRect(twips_.left() + 220, twips_.top() + 120, twips_.width() - 440, twips_.height() - 240);
    applyTwips();
}

// Puts the full-size card at about the middle of the current screen, or the primary one, or a
// 1024x768 area when no screen is known, and returns the logo to its home square.
void frmSplash::restoreAboutPlacement()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    twips_ = QRect((forms::pixelsToTwips(size.width()) - 7485) / 2, (forms::pixelsToTwips(size.height()) - 4035) / 2,
                   kWidth, kHeight);
    applyTwips();
    setTwipsGeometry(imgLogo, kLogoLeft, kLogoTop, kLogoSize, kLogoSize);
}

// After the last step the twips rectangle is 0 wide and high, so each pixel side is clamped to at
// least 1, matching setMinimumSize(1, 1).
void frmSplash::applyTwips()
{
    const QRect r = forms::twipsRect(twips_.left(), twips_.top(), twips_.width(), twips_.height());
    setGeometry(QRect(r.topLeft(), QSize(std::max(1, r.width()), std::max(1, r.height()))));
}

// The timer is stopped so that a start-up or half-done animation cannot hide the box at once. exec
// returns when the animation hides the dialog.
void frmSplash::showAbout(QWidget* owner)
{
    TmrHide->setEnabled(false);
    // Passing windowFlags() keeps the frameless dialog flags, which a plain reparent would drop.
    if (parentWidget() != owner)
        setParent(owner, windowFlags());
    restoreAboutPlacement();
    exec();
}

// The event is accepted without calling QDialog's handler, so Escape or Enter starts the animation
// instead of closing the dialog at once.
void frmSplash::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    TmrHide->setEnabled(true);
}

void frmSplash::mouseReleaseEvent(QMouseEvent*) { TmrHide->setEnabled(true); }

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // The frame answers a press, every other watched child a release. The event always goes on to
    // the base filter, so the children still receive it.
    const QEvent::Type click = watched == Frame1 ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    if (event->type() == click)
        TmrHide->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

} // namespace teachers
