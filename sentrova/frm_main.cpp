/*
 * Builds Sentrova's main window and connects the capture device, the motion watch and the alarm
 * through the shared WatchState. The constructor fills any missing service with an owned system
 * one, builds the controls and menus, creates the MotionWatch, and then connects a capture device.
 * Each frame goes from the source to the watch and then to takeFrame, which shows it in capwnd.
 * The watch's level is stored in level_ and painted by showLevel, either at once or when capwnd
 * paints its next frame. showPhase switches the controls by the watch's phase, and the chosen
 * device is saved under cap_driver_index.
 */
#include "sentrova/frm_main.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/video/frame_source.h"
#include "sentrova/alarm.h"
#include "sentrova/alarm_equipment.h"
#include "sentrova/alarm_settings.h"
#include "sentrova/alarm_wait.h"
#include "sentrova/capture_devices.h"
#include "sentrova/capture_view.h"
#include "sentrova/clock.h"
#include "sentrova/format_dialog.h"
#include "sentrova/frm_area.h"
#include "sentrova/settings_store.h"
#include "sentrova/snapshot.h"
#include "sentrova/source_dialog.h"
#include "sentrova/trigger_alarm.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace sentrova {

namespace {

const QString kProgram = QStringLiteral("Sentrova");

// The parent owns the button and also supplies the style for its standard icon; a 24-pixel icon
// sits in a fixed 41 by 41 square.
QToolButton* pictureButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(41, 41);
    b->setToolTip(tip);
    return b;
}

} // namespace

// services is copied, and any null clock or device list is replaced by an owned system one. The
// unique_ptr members keep those objects alive as long as the window, so the raw pointers in
// services_ stay valid.
frmMain::frmMain(const Services& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    if (!services_.clock) {
        ownClock_ = std::make_unique<SystemClock>();
        services_.clock = ownClock_.get();
    }
    if (!services_.devices) {
        ownDevices_ = std::make_unique<SystemCaptureDevices>();
        services_.devices = ownDevices_.get();
    }
    // The controls and menus must exist before the alarm callbacks, the capwnd connection and
    // setup_cap_driver use Bar1, the hang-up buttons and mnucd.
    buildControls();
    buildMenus();
    // With no alarm supplied, one is built from this machine's AlarmEquipment. The settings lambda
    // calls AlarmSettings::load each time it is called, so the alarm reads the file as it is at
    // that moment.
    if (!services_.alarm) {
        // The file name is captured by value, so the settings lambda does not depend on the
        // window.
        const QString file = settingsFile();
        auto settings = [file] { return AlarmSettings::load(file); };
        equipment_ = std::make_unique<AlarmEquipment>(*services_.clock, settings, [this](const QString& t) { Bar1->setText(t); });
        AlarmParts parts;
        parts.clock = services_.clock;
        parts.pump = equipment_->pump.get();
        parts.sound = equipment_->sound.get();
        parts.log = equipment_->log.get();
        parts.voice = equipment_->voice.get();
        parts.dialUp = equipment_->dialUp.get();
        parts.mail = equipment_->mail.get();
        parts.upload = equipment_->upload.get();
        parts.folder = forms::dataFolder(QStringLiteral("sentrova"));
        parts.settingsFile = settingsFile();
        parts.settings = settings;
        parts.status = [this](const QString& t) { Bar1->setText(t); };
        // Only the alarm turns the two hang-up controls on; HangUp_Click turns them off again.
        parts.hangUpEnabled = [this](bool on) {
            ARButton5->setEnabled(on);
            Command5->setEnabled(on);
        };
        ownAlarm_ = std::make_unique<TriggerAlarmSequence>(parts);
        services_.alarm = ownAlarm_.get();
    }
    // The watch is created after the alarm because it needs *services_.alarm, and before
    // setup_cap_driver because connecting a device calls watch_->setSource.
    watch_ = std::make_unique<MotionWatch>(state, *services_.clock, *services_.alarm);
    connect(watch_.get(), &MotionWatch::statusText, this, [this](const QString& t) { Bar1->setText(t); });
    connect(watch_.get(), &MotionWatch::phaseChanged, this, &frmMain::showPhase);
    connect(watch_.get(), &MotionWatch::levelShown, this, [this](int level) {
        // The level is kept in level_ so that showLevel can paint it later, when capwnd paints its
        // frame.
        level_ = level;
        // While the picture is shown, the level is painted with it, at the preview rate.
        if (!capwnd->isVisible())
            showLevel();
    });

    setWindowTitle(kProgram + QStringLiteral(" 1.0"));
    connect(capwnd, &CaptureView::paintingNewFrame, this, &frmMain::showLevel);
    state.Detecting = false;
    state.FrameCount = 0;
    Stop_Button->setEnabled(false);
    Command4->setEnabled(false);
    Bar1->clear();
    // This runs last because connecting a device calls showPhase and ResizeCaptureWindow, which
    // need every control and the watch.
    setup_cap_driver();
}

// The watch is detached before the source is closed. Members are destroyed in reverse order of
// declaration, so watch_ goes before source_, ownAlarm_ and ownClock_, which it was built on.
frmMain::~frmMain()
{
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
}

QString frmMain::settingsFile() const
{
    // An empty name in Services means the user's default settings file.
    return services_.settingsFile.isEmpty() ? defaultSettingsFile() : services_.settingsFile;
}

// Each action has both an icon button and a plain push button, and both are connected to the same
// slot. capwnd gets stretch 1 and is centred, so the window follows its fixed size.
void frmMain::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    Frame5 = new QFrame(central);
    Frame5->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(Frame5);
    bar->setContentsMargins(4, 4, 4, 4);
    Start_Button = pictureButton(Frame5, QStyle::SP_MediaPlay, QStringLiteral("Start Detect Now"));
    Stop_Button = pictureButton(Frame5, QStyle::SP_MediaStop, QStringLiteral("End of Detect"));
    Exclude_Button = pictureButton(Frame5, QStyle::SP_DialogResetButton, QStringLiteral("Select Exclude Area"));
    ARButton5 = pictureButton(Frame5, QStyle::SP_DialogCancelButton, QStringLiteral("HangUp Connection"));
    ARButton6 = pictureButton(Frame5, QStyle::SP_FileDialogDetailedView, QStringLiteral("Video Format"));
    ARButton7 = pictureButton(Frame5, QStyle::SP_ComputerIcon, QStringLiteral("Source"));
    ARButton8 = pictureButton(Frame5, QStyle::SP_DialogCloseButton, QStringLiteral("Exit"));
    for (QToolButton* b : {Start_Button, Stop_Button, Exclude_Button, ARButton5, ARButton6, ARButton7, ARButton8})
        bar->addWidget(b);
    bar->addSpacing(12);
    Command1 = new QPushButton(QStringLiteral("Start"), Frame5);
    Command4 = new QPushButton(QStringLiteral("Stop"), Frame5);
    Command2 = new QPushButton(QStringLiteral("Select Exclude area"), Frame5);
    Command5 = new QPushButton(QStringLiteral("Hang up"), Frame5);
    // The hang-up controls start disabled until the alarm enables them through hangUpEnabled.
    ARButton5->setEnabled(false);
    Command5->setEnabled(false);
    for (QPushButton* b : {Command1, Command4, Command2, Command5})
        bar->addWidget(b);
    bar->addStretch();
    layout->addWidget(Frame5);

    capwnd = new CaptureView(central);
    layout->addWidget(capwnd, 1, Qt::AlignCenter);

    auto* level = new QHBoxLayout;
    level->setContentsMargins(8, 0, 8, 4);
    level->addWidget(new QLabel(QStringLiteral("Motion level"), central));
    Text1 = new QLineEdit(QStringLiteral("0"), central);
    Text1->setReadOnly(true);
    Text1->setFixedWidth(32);
    level->addWidget(Text1);
    ProgressBar1 = new QProgressBar(central);
    ProgressBar1->setRange(0, 9);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    level->addWidget(ProgressBar1, 1);
    layout->addLayout(level);
    setCentralWidget(central);

    Bar1 = new QLabel(this);
    statusBar()->addWidget(Bar1, 1);

    connect(Start_Button, &QToolButton::clicked, this, &frmMain::Start_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Start_Click);
    connect(Stop_Button, &QToolButton::clicked, this, &frmMain::Stop_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Stop_Click);
    connect(Exclude_Button, &QToolButton::clicked, this, &frmMain::Exclude_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Exclude_Click);
    connect(ARButton6, &QToolButton::clicked, this, &frmMain::VideoFormat_Click);
    connect(ARButton7, &QToolButton::clicked, this, &frmMain::VideoSource_Click);
    // Exit goes through close(), so closeEvent runs the same shutdown as File, Exit and the title
    // bar.
    connect(ARButton8, &QToolButton::clicked, this, &QWidget::close);
    connect(ARButton5, &QToolButton::clicked, this, &frmMain::HangUp_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::HangUp_Click);
}

void frmMain::HangUp_Click()
{
    // A hang-up reaches only the alarm this window built; with an alarm supplied in Services, the
    // click just disables the two controls.
    if (ownAlarm_)
        ownAlarm_->HangUp_Click(state);
    ARButton5->setEnabled(false);
    Command5->setEnabled(false);
}

// Display is never connected and stays disabled. Format and Source are enabled later by showPhase,
// once the device reports formats or controls.
void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    mnudetect = menuBar()->addMenu(QStringLiteral("&Detect"));
    mnustart = mnudetect->addAction(QStringLiteral("Start..."), this, &frmMain::Start_Click);
    mnustop = mnudetect->addAction(QStringLiteral("Stop..."), this, &frmMain::Stop_Click);
    mnusea = mnudetect->addAction(QStringLiteral("Select Exclude Area"), this, &frmMain::Exclude_Click);
    mnudetect->addSeparator();
    mnuFormat = mnudetect->addAction(QStringLiteral("Format..."), this, &frmMain::VideoFormat_Click);
    mnuSource = mnudetect->addAction(QStringLiteral("Source..."), this, &frmMain::VideoSource_Click);
    mnuDisplay = mnudetect->addAction(QStringLiteral("Display..."));  // no device here has a display dialog
    mnustop->setEnabled(false);
    for (QAction* a : {mnuFormat, mnuSource, mnuDisplay})
        a->setEnabled(false);
    mnucd = menuBar()->addMenu(QStringLiteral("&Capture Device"));
    QAction* none = mnucd->addAction(QStringLiteral("<none>"));
    none->setEnabled(false);
    none->setCheckable(true);
    mnuDriver[0] = none;
}

// Adds one checkable entry per camera up to kLastCameraIndex and always adds the synthetic scene
// after a separator. Only cameras are counted, so with two cameras and the synthetic scene it
// returns 2.
int frmMain::EnumCaptureDrivers()
{
    const QStringList cameras = services_.devices->cameras();
    int count = 0;
    for (int i = 0; i <= kLastCameraIndex && i < cameras.size(); ++i) {
        QAction* item = mnuDriver.count(i) ? mnuDriver[i] : mnucd->addAction(QString());
        item->setText(cameras.at(i));
        item->setCheckable(true);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, i] { mnuDriver_Click(i); });
        mnuDriver[i] = item;
        ++count;
    }
    mnucd->addSeparator();
    QAction* synthetic = mnucd->addAction(QStringLiteral("Synthetic scene 1.0"));
    synthetic->setCheckable(true);
    connect(synthetic, &QAction::triggered, this, [this] { mnuDriver_Click(kSyntheticIndex); });
    mnuDriver[kSyntheticIndex] = synthetic;
    return count;
}

void frmMain::setup_cap_driver()
{
    const int cameras = EnumCaptureDrivers();
    // With no camera, the saved index is neither read nor used, and the synthetic choice is not
    // saved.
    if (cameras == 0) {
        // Without a camera the synthetic scene stands in, so that detection can be tried.
        DriverIndex = kSyntheticIndex;
        ConnectCaptureDriver(kSyntheticIndex);
        Bar1->setText(QStringLiteral("No capture hardware detected; showing the synthetic scene."));
        return;
    }
    // The stored text is rounded, so "1.6" gives 2, and text that is not a number gives 0.
    DriverIndex = int(std::lround(GetSetting(settingsFile(), QStringLiteral("cap_driver_index"), QStringLiteral("0")).toDouble()));
    // An index with no menu entry falls back to 0. For example, a saved 5 with only cameras 0 and
    // 1 present falls back to camera 0.
    if (!mnuDriver.count(DriverIndex) || !mnuDriver[DriverIndex]->isEnabled())
        DriverIndex = 0;
    mnuDriver[DriverIndex]->setChecked(true);
    if (!ConnectCaptureDriver(DriverIndex))
        Bar1->setText(QStringLiteral("Capture device is used by other program or can not connect by unknown reason."));
}

// The new device is opened before the old one is touched. If it cannot be made or opened, the
// current source stays connected, and the reason text is discarded.
bool frmMain::ConnectCaptureDriver(int index)
{
    std::unique_ptr<video::FrameSource> device =
        index == kSyntheticIndex ? services_.devices->synthetic() : services_.devices->camera(index);
    QString reason;
    if (!device || !device->open(&reason))
        return false;
    // The watch is detached and the old device closed before source_ is replaced, so the old
    // device is destroyed only after nothing uses it.
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
    source_ = std::move(device);
    // The watch takes each frame first, so that its level is known when the picture is painted.
    watch_->setSource(source_.get());
    connect(source_.get(), &video::FrameSource::frameArrived, this, &frmMain::takeFrame);
    connect(source_.get(), &video::FrameSource::failed, this, [this](const QString& why) {
        Bar1->setText(QStringLiteral("The capture device stopped: ") + why);
    });
    // The actions are checkable but not grouped, so the check marks are set here, leaving only the
    // connected device ticked.
    for (auto& [i, item] : mnuDriver)
        item->setChecked(i == index);
    // These flags decide whether showPhase enables the Format and Source controls for this device.
    formatDialog_ = !source_->formats().isEmpty();
    sourceDialog_ = !source_->controls().isEmpty();
    showPhase(watch_->phase());
    ResizeCaptureWindow();
    return true;
}

void frmMain::mnuDriver_Click(int index)
{
    // DriverIndex changes and is saved only after the device has opened. A failed save is reported
    // but keeps the new device.
    if (ConnectCaptureDriver(index)) {
        DriverIndex = index;
        QString reason;
        if (!SaveSetting(settingsFile(), QStringLiteral("cap_driver_index"), QString::number(index), &reason))
            Bar1->setText(QStringLiteral("The capture device could not be kept for the next start: ") + reason);
        return;
    }
    // Triggering a checkable action toggled its check mark, so a failed connect restores the marks
    // to the device still in use.
    for (auto& [i, item] : mnuDriver)
        item->setChecked(i == DriverIndex);
    forms::MsgBox(QStringLiteral("could not connect to capture driver"), forms::vbInformation, kProgram, this);
}

void frmMain::ResizeCaptureWindow()
{
    // With no source, or a device that does not know its size yet, the size is empty and nothing
    // changes.
    const QSize size = source_ ? source_->frameSize() : QSize();
    if (size.isEmpty())
        return;
    // state.resize rebuilds the exclude mask and the grid for the new size and clears the last
    // frame.
    state.resize(size);
    capwnd->setFixedSize(size);
    adjustSize();
}

// The resize happens only while not detecting, and only when the device's reported size matches
// the frame. For example, a 640 by 480 frame in a 320 by 240 capwnd from a device reporting 640 by
// 480 resizes, but a frame whose size disagrees with frameSize() is shown without a resize.
void frmMain::takeFrame(const video::Frame& frame)
{
    // A device that learns its size from its first frame, or changed it itself.
    if (!state.Detecting && (frame.width() != capwnd->width() || frame.height() != capwnd->height()) &&
        source_ && source_->frameSize() == QSize(frame.width(), frame.height()))
        ResizeCaptureWindow();
    capwnd->showFrame(frame);
}

void frmMain::showLevel()
{
    // Only a changed value is set, so an unchanged level causes no repaint.
    const QString text = QString::number(level_);
    if (Text1->text() != text)
        Text1->setText(text);
    if (ProgressBar1->value() != level_) {
        // The bar repaints itself at once for a new value; this way it joins the next painting.
        ProgressBar1->setUpdatesEnabled(false);
        ProgressBar1->setValue(level_);
        ProgressBar1->setUpdatesEnabled(true);
    }
}

void frmMain::showPhase(MotionWatch::Phase phase)
{
    // Any phase other than Idle counts as running.
    const bool idle = phase == MotionWatch::Phase::Idle;
    Start_Button->setEnabled(idle);
    Command1->setEnabled(idle);
    mnustart->setEnabled(idle);
    Stop_Button->setEnabled(!idle);
    Command4->setEnabled(!idle);
    mnustop->setEnabled(!idle);
    // The format and the device stay as they are while detection runs.
    ARButton6->setEnabled(idle && formatDialog_);
    mnuFormat->setEnabled(idle && formatDialog_);
    ARButton7->setEnabled(idle && sourceDialog_);
    mnuSource->setEnabled(idle && sourceDialog_);
    mnucd->setEnabled(idle);
}

void frmMain::Start_Click()
{
    // The settings are passed to the watch on every start, so a change to watchSettings applies
    // from the next Start.
    watch_->setSettings(watchSettings);
    watch_->start();
}

void frmMain::Stop_Click() { watch_->stop(); }

void frmMain::Exclude_Click()
{
    // The current capwnd frame is saved as s.bmp in the data folder before anything else. A click
    // while the editor is open therefore still overwrites the snapshot and only raises the editor.
    const QString file = forms::dataFile(QStringLiteral("sentrova"), QStringLiteral("s.bmp"));
    QString reason;
    if (file.isEmpty() || !saveSnapshot(capwnd->frame(), file, &reason)) {
        Bar1->setText(QStringLiteral("Cannot take a snapshot for the exclude area: ") + reason);
        return;
    }
    if (editor_) {
        editor_->raise();
        editor_->activateWindow();
        return;
    }
    // The editor works on area and on state.excludeMask. With WA_DeleteOnClose the editor is
    // deleted when closed, which sets editor_ back to null, so the next click opens a new one.
    auto* editor = new frmArea(file, area, state.excludeMask, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->loadSnapshot()) {
        // A snapshot that cannot be read is deleted together with the editor, so a broken file is
        // not left behind.
        delete editor;
        QFile::remove(file);
        Bar1->setText(QStringLiteral("Cannot read the snapshot ") + file);
        return;
    }
    editor_ = editor;
    editor->show();
    // The editor is moved after show(), so that its rectangle is known when it is centred on the
    // main window.
    editor->move(geometry().center() - editor->rect().center());
}

void frmMain::VideoFormat_Click()
{
    // Both dialogs run only while idle, which matches showPhase disabling their controls during
    // detection.
    if (!source_ || watch_->phase() != MotionWatch::Phase::Idle)
        return;
    FormatDialog dialog(source_->formats(), source_->format(), this);
    // An empty chosen size means no format was picked, so nothing is set.
    if (dialog.exec() == QDialog::Accepted && !dialog.chosen().size.isEmpty()) {
        QString reason;
        if (!source_->setFormat(dialog.chosen(), &reason))
            Bar1->setText(reason);
    }
    // The window is resized even after Cancel or a failed set, using the size the device now
    // reports.
    ResizeCaptureWindow();
}

void frmMain::VideoSource_Click()
{
    if (!source_ || watch_->phase() != MotionWatch::Phase::Idle)
        return;
    // The dialog works on the open device itself, so its changes take effect without another call
    // here.
    SourceDialog dialog(*source_, this);
    dialog.exec();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Shuts down in a fixed order: the watch stops, the editor closes, the watch is detached, and
    // then the source is closed.
    watch_->stop();
    if (editor_)
        editor_->close();
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
    QMainWindow::closeEvent(event);
}

} // namespace sentrova
