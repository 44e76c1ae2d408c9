/*
 * Runs the main window over a WatchSession, which holds the settings, the capture source, the
 * motion watch and the voice modem choice. The constructor creates the session with a callback
 * that reads the current setting texts from the controls, then builds the controls and menus and
 * wires the session's signals to the status line, buttons and menus. It then loads the stored
 * settings and connects the first capture device. Frames from the source arrive in takeFrame,
 * which resizes the window when the frame size changes and passes each frame to the capture view.
 * The view's paintingNewFrame signal then paints the motion level along with the frame. Closing
 * saves the settings before the session is ended and the source closed.
 */
#include "sentrova/windows/frm_main.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/shell/help_viewer.h"
#include "platform/shell/shell.h"
#include "platform/video/frame_source.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/detection/snapshot.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/windows/format_dialog.h"
#include "sentrova/windows/frm_about.h"
#include "sentrova/windows/frm_area.h"
#include "sentrova/windows/frm_log.h"
#include "sentrova/windows/program_icon.h"
#include "sentrova/windows/source_dialog.h"
#include "sentrova/windows/up_down.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

// The help pages compiled into the library; outside any namespace, as Qt requires.
static void initSentrovaResources() { Q_INIT_RESOURCE(sentrova); }

namespace sentrova {

namespace {

const QString kProgram = QStringLiteral("Sentrova");
const QString kHelpBook = QStringLiteral(":/sentrova/help");

void registerResources()
{
    // The static local runs the resource initialisation on the first call only.
    static const bool done = (initSentrovaResources(), true);
    (void)done;
}

// A check box stands as its value: 0 off, 1 on, 2 grayed.
void setBoxValue(QCheckBox* box, const QString& text)
{
    // checkValue turns the stored text into 0, 1 or 2; any other value leaves the box unchecked.
    const int v = checkValue(text);
    box->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString boxValue(const QCheckBox* box)
{
    const Qt::CheckState s = box->checkState();
    return checkText(s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
}

} // namespace

frmMain::frmMain(const Services& services, QWidget* parent) : QMainWindow(parent)
{
    QString reason;
    const QString folder = forms::dataFolder(QStringLiteral("sentrova"), &reason);
    // The session reads the controls only through this callback, so it sees what is shown at the
    // moment it asks.
    session_ = std::make_unique<WatchSession>(services, folder, [this] { return settingTexts(); });
    buildControls();
    buildMenus();
    // An empty folder means there is no data folder; the message gives the expected location and
    // the reason.
    const QString noFolder = folder.isEmpty()
        ? QStringLiteral("There is no program folder for the pictures and the log: %1 (%2).")
              .arg(QDir::toNativeSeparators(forms::dataFolderLocation(QStringLiteral("sentrova"))), reason)
        : QString();
    if (!noFolder.isEmpty())
        Bar1->setText(noFolder);
    WatchSession& s = *session_;
    connect(&s, &WatchSession::statusText, this, [this](const QString& t) { Bar1->setText(t); });
    connect(&s, &WatchSession::hangUpOffered, this, [this](bool on) {
        ARButton5->setEnabled(on);
        Command5->setEnabled(on);
    });
    connect(&s, &WatchSession::sourceChanged, this, &frmMain::sourceConnected);
    connect(&s, &WatchSession::voiceCallRefused, this, [this] { Check2->setChecked(false); });
    // activated is emitted only for a choice made by the user, not when setup_voicephone fills the
    // list.
    connect(Combo2, &QComboBox::activated, this, [this] {
        if (!session_->chooseVoiceModem(Combo2->currentText()))
            Check2->setChecked(false);
    });
    // Each phase change of the watch enables and disables the controls anew.
    connect(&s.watch(), &MotionWatch::phaseChanged, this, &frmMain::showControls);
    connect(&s.watch(), &MotionWatch::levelShown, this, [this](int level) {
        level_ = level;
        // While the picture is shown, the level is painted with it, at the preview rate.
        if (!capwnd->isVisible())
            showLevel();
    });
    connect(capwnd, &CaptureView::paintingNewFrame, this, &frmMain::showLevel);

    // Settings are loaded before the modem list is set up, because setup_voicephone may then turn
    // the loaded voice-call choice off when no modem is present.
    LoadSettings();
    Stop_Button->setEnabled(false);
    Command4->setEnabled(false);
    const bool connected = s.connectionUp();
    ARButton5->setEnabled(connected);
    Command5->setEnabled(connected);
    FillISPList();
    // The slider's value label and the up-down control follow the loaded value.
    Label16->setText(QString::number(Slider1->value()));
    UpDown2->setValue(Slider1->value());
    setWindowTitle(kProgram + QStringLiteral(" 1.0"));
    setWindowIcon(programIcon());
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // The capture device is set up first, so that setup_voicephone can append its notice to the
    // status text the device leaves.
    setup_cap_driver();
    setup_voicephone();
    // The window is centred on the primary screen's free area; with no screen, it stays where it
    // was placed.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // The status line is soon taken by the capture device: this is told at once.
    if (!noFolder.isEmpty())
        forms::MsgBox(noFolder + QStringLiteral(" No alarm can be saved."), forms::vbExclamation, kProgram, this);
}

frmMain::~frmMain() = default;

// Refills the dial-up list from the session while keeping the typed text. The index is cleared
// first so that no entry is selected, and the text is put back even when it is no longer among the
// entries.
void frmMain::FillISPList()
{
    const QString chosen = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(session_->dialUpEntries());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(chosen);
}

void frmMain::setup_voicephone()
{
    const ModemChoice modems = session_->voiceModems();
    Combo2->clear();
    Combo2->addItems(modems.ports);
    // chosen may be -1, which leaves no port selected.
    Combo2->setCurrentIndex(modems.chosen);
    // No modem, no call; a call chosen stays stored for when a modem is there.
    if (modems.ports.isEmpty()) {
        Check2->setChecked(false);
        Check2->setEnabled(false);
    }
    // Told beside what the capture device said.
    if (!modems.notice.isEmpty())
        Bar1->setText(Bar1->text().isEmpty() ? modems.notice : Bar1->text() + QStringLiteral("  ") + modems.notice);
}

// Setting keys paired with the line edits that hold them. LoadSettings and settingTexts both walk
// this table, so a new text setting needs only an entry here.
QList<std::pair<const char*, QLineEdit*>> frmMain::textBoxes() const
{
    return {{"login", login_name},
            {"psw", password},
            {"redial", Text6},
            {"txtFromEmailAddress", txtFromEmailAddress},
            {"txtToEmailAddress", txtToEmailAddress},
            {"txtEmailServer", txtEmailServer},
            {"txtEmailBodyOfMessage", txtEmailBodyOfMessage},
            {"smtp_port", Text16},
            {"start_detect", Text3},
            {"alarm_again", Text5},
            {"alarm_file", Text7},
            {"dur", Text8},
            {"ftpsite", Text9},
            {"fname", Text10},
            {"fpassword", Text11},
            {"fdir", Text12},
            {"voicephone1", Text13},
            {"voicephone2", Text15},
            {"voicefile", Text14}};
}

// The same pairing for check boxes, whose values are stored as 0, 1 or 2.
QList<std::pair<const char*, QCheckBox*>> frmMain::checkBoxes() const
{
    return {{"check1", Check1},
            {"check2", Check2},
            {"check3", Check3},
            {"check4", Check4},
            {"check5", Check5},
            {"check6", Check6},
            {"check8", Check8},
            {"ftp_plain_password", ftpPlainPassword},
            {"smtp_plain_password", smtpPlainPassword}};
}

void frmMain::LoadSettings()
{
    MainSettings& settings = session_->settings();
    // A failed load is shown in the status line, and the controls are still filled from whatever
    // the settings hold.
    if (QString message; !settings.load(&message))
        Bar1->setText(message);
    auto text = [&settings](const char* key) { return settings.text(QString::fromLatin1(key)); };
    Combo1->setEditText(text("isp"));
    for (const auto& [key, box] : textBoxes())
        box->setText(text(key));
    Slider1->setValue(storedInteger(text("slider")));
    for (const auto& [key, box] : checkBoxes())
        setBoxValue(box, text(key));
}

// Collects the shown value of each setting by its key, for starting the session and for saving.
SettingTexts frmMain::settingTexts() const
{
    SettingTexts shown;
    auto set = [&shown](const char* key, const QString& value) { shown.insert(QString::fromLatin1(key), value); };
    set("isp", Combo1->currentText());
    for (const auto& [key, box] : textBoxes())
        set(key, box->text());
    set("slider", QString::number(Slider1->value()));
    for (const auto& [key, box] : checkBoxes())
        set(key, boxValue(box));
    set("voicemodem", Combo2->currentIndex() < 0 ? QStringLiteral("-1") : Combo2->currentText());
    // The voice modem is kept by its port name, or as -1 when none is chosen. The shown values
    // pass through the settings' withShown before they are returned.
    return session_->settings().withShown(shown);
}

bool frmMain::SaveSettings()
{
    SettingTexts texts = settingTexts();
    // With no modem, the voice-call box was forced off and disabled, so the stored choice is
    // written back instead of the shown one.
    if (Combo2->count() == 0)
        texts.insert(QStringLiteral("check2"), session_->settings().text(QStringLiteral("check2")));
    QString message;
    if (session_->settings().save(texts, &message))
        return true;
    Bar1->setText(message);
    return false;
}

void frmMain::HangUp_Click() { session_->hangUp(); }

void frmMain::ViewLog_Click()
{
    if (!log_) {
        // Only one viewer exists at a time, and it deletes itself on close. Its callbacks restart
        // picture numbering in the session and report failures to the status line.
        log_ = new frmlog(
            session_->folder(), [this] { session_->restartPictureNumbers(); },
            [this](const QString& t) { Bar1->setText(t); }, this);
        log_->setAttribute(Qt::WA_DeleteOnClose);
        log_->show();
        // The viewer is moved after show, when its size is known, so that it is centred over the
        // main window.
        log_->move(geometry().center() - log_->rect().center());
    } else {
        log_->raise();
        log_->activateWindow();
    }
    // The list is read anew on each request, whether the viewer was just made or already open.
    log_->View();
}

void frmMain::About_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::HelpFile_Click()
{
    // Resources are registered on the first request for help, before the help book is opened.
    registerResources();
    if (!shell::showHelp(kHelpBook, 0))
        Bar1->setText(QStringLiteral("The help cannot be shown."));
}

// Fills the capture menu with one checkable action per camera, reusing any action already stored
// under the same index. It then adds a separator and the synthetic scene under kSyntheticIndex.
// The returned count leaves out the synthetic scene.
int frmMain::EnumCaptureDrivers()
{
    const QStringList cameras = session_->cameras();
    for (int i = 0; i < cameras.size(); ++i) {
        QAction* item = mnuDriver.count(i) ? mnuDriver[i] : mnucd->addAction(QString());
        item->setText(cameras.at(i));
        item->setCheckable(true);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, i] { mnuDriver_Click(i); });
        mnuDriver[i] = item;
    }
    mnucd->addSeparator();
    QAction* synthetic = mnucd->addAction(QStringLiteral("Synthetic scene 1.0"));
    synthetic->setCheckable(true);
    connect(synthetic, &QAction::triggered, this, [this] { mnuDriver_Click(kSyntheticIndex); });
    mnuDriver[kSyntheticIndex] = synthetic;
    return int(cameras.size());
}

void frmMain::setup_cap_driver()
{
    // The menu is filled before a device is connected, so the device taken can be checked in it.
    EnumCaptureDrivers();
    session_->connectFirstDevice();
    checkDriver(session_->DriverIndex);
}

// The action stored under index is checked and every other action is unchecked; an index with no
// action leaves them all unchecked.
void frmMain::checkDriver(int index)
{
    for (auto& [i, item] : mnuDriver)
        item->setChecked(i == index);
}

void frmMain::sourceConnected(int index)
{
    // Each newly connected source is joined to takeFrame here, and the controls and window then
    // follow its state and frame size.
    connect(session_->source(), &video::FrameSource::frameArrived, this, &frmMain::takeFrame);
    checkDriver(index);
    showControls();
    ResizeCaptureWindow();
}

void frmMain::mnuDriver_Click(int index)
{
    if (session_->chooseDevice(index))
        return;
    // After a failed choice, the check goes back to the device the session still uses.
    checkDriver(session_->DriverIndex);
    forms::MsgBox(QStringLiteral("could not connect to capture driver"), forms::vbInformation, kProgram, this);
}

// Fits the capture view to the source's frame size, shrinks it when the window would not fit on
// the screen, then sizes the window to its content and keeps it on the screen.
void frmMain::ResizeCaptureWindow()
{
    const QSize size = session_->resizeToSource();
    // An empty size from the session leaves everything as it is.
    if (size.isEmpty())
        return;
    frameShown_ = size;
    auto show = [this](QSize shown) {
        capwnd->setFixedSize(shown);
        // The sizes the window needs are known at once, not at the next turn of events.
        centralWidget()->layout()->activate();
        layout()->activate();
    };
    show(size);
    const QScreen* screen = this->screen();
    if (!screen) {
        resize(minimumSizeHint());
        return;
    }
    // A frame too large for the screen is shown smaller, in the same shape.
    const QRect area = screen->availableGeometry();
    // The window frame is known only once the window is shown; before that it counts as nothing.
    const QSize border = isVisible() ? frameGeometry().size() - this->size() : QSize();
    const QSize need = minimumSizeHint();
    // This is how far the window would overrun the screen in each direction. Example: a 1280 by
    // 960 frame that must lose 50 pixels of height targets 1280 by 910, which keeps its shape as
    // 1213 by 910.
    const QSize over(std::max(0, need.width() + border.width() - area.width()),
                     std::max(0, need.height() + border.height() - area.height()));
    if (!over.isNull())
        show(size.scaled((size - over).expandedTo(QSize(1, 1)), Qt::KeepAspectRatio));
    // The window follows the picture, smaller as well as larger, and stays on the screen.
    resize(minimumSizeHint());
    const QRect frame(pos(), this->size() + border);
    // The window frame is clamped into the free area; when it is wider or taller than the area,
    // the max keeps it at the left or top edge.
    move(std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
         std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
}

void frmMain::takeFrame(const video::Frame& frame)
{
    // A device that learns its size from its first frame, or changed it itself.
    if (session_->frameResizes(frame, frameShown_))
        ResizeCaptureWindow();
    // The view itself decides whether and when the frame is painted.
    capwnd->showFrame(frame);
}

void frmMain::showLevel()
{
    const QString text = QString::number(level_);
    // The text is set only when it changes, which spares a repaint for each frame.
    if (Text1->text() != text)
        Text1->setText(text);
    if (ProgressBar1->value() != level_) {
        // The bar repaints itself at once for a new value; this way it joins the next painting.
        ProgressBar1->setUpdatesEnabled(false);
        ProgressBar1->setValue(level_);
        ProgressBar1->setUpdatesEnabled(true);
    }
}

// Takes the enabled state of the start, stop, format, source, device-menu and settings controls
// from the session. Buttons and menu items that do the same thing share one flag.
void frmMain::showControls()
{
    const WatchControls c = session_->controls();
    Start_Button->setEnabled(c.start);
    Command1->setEnabled(c.start);
    mnustart->setEnabled(c.start);
    Stop_Button->setEnabled(c.stop);
    Command4->setEnabled(c.stop);
    mnustop->setEnabled(c.stop);
    ARButton6->setEnabled(c.format);
    mnuFormat->setEnabled(c.format);
    ARButton7->setEnabled(c.source);
    mnuSource->setEnabled(c.source);
    mnucd->setEnabled(c.devices);
    SSTab1->setEnabled(c.settings);
}

// The session starts with the settings as they are shown, not as they were last saved.
void frmMain::Start_Click() { session_->start(settingTexts()); }

void frmMain::Stop_Click() { session_->stop(); }

void frmMain::Exclude_Click()
{
    const QString file = forms::dataFile(QStringLiteral("sentrova"), QStringLiteral("s.bmp"));
    QString reason;
    // A snapshot of the frame now shown is written to s.bmp in the data folder first, even when an
    // editor is already open.
    if (file.isEmpty() || !saveSnapshot(capwnd->frame(), file, &reason)) {
        Bar1->setText(QStringLiteral("Cannot take a snapshot for the exclude area: ") + reason);
        return;
    }
    if (editor_) {
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    // The editor works on the session's area and exclude mask directly, through references.
    auto* editor = new frmArea(file, session_->area, session_->state.excludeMask, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // An unreadable snapshot leaves no editor open and no file behind.
    if (!editor->loadSnapshot()) {
        delete editor;
        QFile::remove(file);
        Bar1->setText(QStringLiteral("Cannot read the snapshot ") + file);
        return;
    }
    editor_ = editor;
    editor->show();
    editor->move(geometry().center() - editor->rect().center());
}

void frmMain::VideoFormat_Click()
{
    video::FrameSource* source = session_->source();
    // The format can be changed only while a source is connected and the watch is idle.
    if (!source || session_->watch().phase() != MotionWatch::Phase::Idle)
        return;
    FormatDialog dialog(source->formats(), source->format(), this);
    // A format with an empty size, as returned when no row is chosen, is not applied.
    if (dialog.exec() == QDialog::Accepted && !dialog.chosen().size.isEmpty()) {
        QString reason;
        if (!source->setFormat(dialog.chosen(), &reason))
            Bar1->setText(reason);
    }
    // The frame size may have changed with the format, so the window is fitted again in every
    // case.
    ResizeCaptureWindow();
}

void frmMain::VideoSource_Click()
{
    video::FrameSource* source = session_->source();
    // The source dialog has the same guard as the format dialog.
    if (!source || session_->watch().phase() != MotionWatch::Phase::Idle)
        return;
    SourceDialog dialog(*source, this);
    dialog.exec();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The help and the log viewer close with the program.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<shell::HelpViewer*>(w))
            w->close();
    }
    // The window closes whatever happens; settings that could not be kept are told first.
    if (!SaveSettings())
        forms::MsgBox(Bar1->text(), forms::vbExclamation, kProgram, this);
    // The session is ended only after the shown settings have been read and saved.
    session_->end();
    // Closing the editor also removes its snapshot file.
    if (editor_)
        editor_->close();
    if (log_)
        log_->close();
    // The capture source is closed last of all.
    session_->closeSource();
    QMainWindow::closeEvent(event);
}

} // namespace sentrova
