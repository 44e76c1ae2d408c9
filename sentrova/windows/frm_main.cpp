#include "sentrova/windows/frm_main.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/runtime/val.h"
#include "platform/video/frame_source.h"
#include "sentrova/detection/alarm_sequence.h"
#include "sentrova/alarm/alarm_equipment.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/dial_up.h"
#include "sentrova/windows/frm_about.h"
#include "sentrova/windows/frm_log.h"
#include "sentrova/windows/number_box.h"
#include "sentrova/windows/up_down.h"
#include "sentrova/alarm/voice_modem_choice.h"
#include "sentrova/windows/wave_chooser.h"
#include "platform/shell/help_viewer.h"
#include "platform/shell/shell.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/detection/clock.h"
#include "sentrova/windows/format_dialog.h"
#include "sentrova/windows/frm_area.h"
#include "sentrova/settings/settings_store.h"
#include "sentrova/detection/snapshot.h"
#include "sentrova/windows/source_dialog.h"
#include "sentrova/alarm/trigger_alarm.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The help pages compiled into the library; outside any namespace, as Qt requires.
static void initSentrovaResources() { Q_INIT_RESOURCE(sentrova); }

namespace sentrova {

namespace {

const QString kProgram = QStringLiteral("Sentrova");
const QString kHelpBook = QStringLiteral(":/sentrova/help");

void registerResources()
{
    static const bool done = (initSentrovaResources(), true);
    (void)done;
}

QLineEdit* textBox(QWidget* parent, const QString& tip = {})
{
    auto* box = new QLineEdit(parent);
    box->setToolTip(tip);
    return box;
}

QLineEdit* secretBox(QWidget* parent, const QString& tip = {})
{
    QLineEdit* box = textBox(parent, tip);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, const QString& tip)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(tip);
    return box;
}

// A check box stands as its value: 0 off, 1 on, 2 grayed.
void setBoxValue(QCheckBox* box, const QString& text)
{
    const int v = int(std::trunc(std::clamp(runtime::Val(text), -32768.0, 32767.0)));
    box->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString boxValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    default:
        return QStringLiteral("0");
    }
}

// A box with its number and unit.
QWidget* withUnit(QWidget* parent, QWidget* box, const QString& unit, QWidget* extra = nullptr)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box->setMaximumWidth(60);
    layout->addWidget(box);
    if (extra)
        layout->addWidget(extra);
    layout->addWidget(new QLabel(unit, row));
    layout->addStretch();
    return row;
}

// A box for a file name with the button that chooses it.
QWidget* withChooser(QWidget* parent, QLineEdit* box, QPushButton* button)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return row;
}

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
    QString reason;
    folder_ = forms::dataFolder(QStringLiteral("sentrova"), &reason);
    buildControls();
    buildMenus();
    if (folder_.isEmpty())
        Bar1->setText(QStringLiteral("There is no program folder for the pictures and the log: ") + reason);
    if (!services_.alarm) {
        // The alarm reads the tabs as they stand when it starts.
        auto settings = [this] { return AlarmSettings::from(settingTexts()); };
        auto status = [this](const QString& t) { Bar1->setText(t); };
        equipment_ = std::make_unique<AlarmEquipment>(*services_.clock, folder_, settings, status);
        AlarmParts parts;
        parts.clock = services_.clock;
        parts.pump = equipment_->pump.get();
        parts.sound = equipment_->sound.get();
        parts.log = equipment_->log.get();
        parts.voice = equipment_->voice.get();
        parts.dialUp = equipment_->dialUp.get();
        parts.mail = equipment_->mail.get();
        parts.upload = equipment_->upload.get();
        parts.folder = folder_;
        parts.settingsFile = settingsFile();
        parts.settings = settings;
        parts.status = status;
        parts.hangUpEnabled = [this](bool on) {
            ARButton5->setEnabled(on);
            Command5->setEnabled(on);
        };
        ownAlarm_ = std::make_unique<TriggerAlarmSequence>(parts);
        services_.alarm = ownAlarm_.get();
    }
    watch_ = std::make_unique<MotionWatch>(state, *services_.clock, *services_.alarm);
    connect(watch_.get(), &MotionWatch::statusText, this, [this](const QString& t) { Bar1->setText(t); });
    connect(watch_.get(), &MotionWatch::phaseChanged, this, &frmMain::showPhase);
    connect(watch_.get(), &MotionWatch::levelShown, this, [this](int level) {
        level_ = level;
        // While the picture is shown, the level is painted with it, at the preview rate.
        if (!capwnd->isVisible())
            showLevel();
    });
    connect(capwnd, &CaptureView::paintingNewFrame, this, &frmMain::showLevel);

    // Load.
    state.Detecting = false;
    state.FrameCount = 0;
    LoadSettings();
    Stop_Button->setEnabled(false);
    Command4->setEnabled(false);
    const bool connected = dialUp() && IsConnected(*dialUp());
    ARButton5->setEnabled(connected);
    Command5->setEnabled(connected);
    FillISPList();
    Label16->setText(QString::number(Slider1->value()));
    UpDown2->setValue(Slider1->value());
    setWindowTitle(kProgram + QStringLiteral(" 1.0"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setup_voicephone();
    setup_cap_driver();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

frmMain::~frmMain()
{
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
}

DialUp* frmMain::dialUp() const
{
    if (services_.dialUp)
        return services_.dialUp;
    return equipment_ ? equipment_->dialUp.get() : nullptr;
}

void frmMain::FillISPList()
{
    const QString chosen = Combo1->currentText();
    Combo1->clear();
    if (dialUp())
        Combo1->addItems(dialUp()->entries());
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(chosen);
}

void frmMain::setup_voicephone()
{
    const int saved = int(std::lround(std::clamp(runtime::Val(settingText(loaded_, QStringLiteral("voicemodem"))), -1.0, 1e6)));
    const QStringList ports = modemPorts(services_.devFolder);
    Combo2->clear();
    Combo2->addItems(ports);
    Combo2->setCurrentIndex(chosenModem(ports, saved).isEmpty() ? -1 : saved);
}

QString frmMain::settingsFile() const
{
    return services_.settingsFile.isEmpty() ? defaultSettingsFile() : services_.settingsFile;
}

void frmMain::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Frame5 = new QFrame(central);
    Frame5->setFrameShape(QFrame::StyledPanel);
    Frame5->setFixedHeight(57);
    auto* bar = new QHBoxLayout(Frame5);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->setSpacing(2);
    Start_Button = pictureButton(Frame5, QStyle::SP_MediaPlay, QStringLiteral("Start Detect Now"));
    Stop_Button = pictureButton(Frame5, QStyle::SP_MediaStop, QStringLiteral("End of Detect"));
    Exclude_Button = pictureButton(Frame5, QStyle::SP_DialogResetButton, QStringLiteral("Select Exclude Area"));
    ARButton4 = pictureButton(Frame5, QStyle::SP_FileDialogContentsView, QStringLiteral("View Log File"));
    ARButton5 = pictureButton(Frame5, QStyle::SP_DialogCancelButton, QStringLiteral("HangUp Connection"));
    ARButton6 = pictureButton(Frame5, QStyle::SP_FileDialogDetailedView, QStringLiteral("Video Format"));
    ARButton7 = pictureButton(Frame5, QStyle::SP_ComputerIcon, QStringLiteral("Source"));
    ARButton8 = pictureButton(Frame5, QStyle::SP_DialogCloseButton, QStringLiteral("Exit"));
    for (QToolButton* b : {Start_Button, Stop_Button, Exclude_Button, ARButton4, ARButton5, ARButton6, ARButton7, ARButton8})
        bar->addWidget(b);
    bar->addStretch();
    layout->addWidget(Frame5);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    auto* left = new QVBoxLayout;
    capwnd = new CaptureView(central);
    left->addStretch();
    left->addWidget(capwnd, 0, Qt::AlignCenter);
    left->addStretch();

    auto* level = new QHBoxLayout;
    level->addStretch();
    level->addWidget(new QLabel(QStringLiteral("Motion level"), central));
    Text1 = new QLineEdit(QStringLiteral("0"), central);
    Text1->setReadOnly(true);
    Text1->setFixedWidth(32);
    level->addWidget(Text1);
    level->addStretch();
    left->addLayout(level);

    // The plain twins of the tool bar's buttons.
    auto* twins = new QGridLayout;
    Command1 = new QPushButton(QStringLiteral("Start"), central);
    Command4 = new QPushButton(QStringLiteral("Stop"), central);
    Command2 = new QPushButton(QStringLiteral("Select Exclude area"), central);
    Command3 = new QPushButton(QStringLiteral("View log file"), central);
    Command5 = new QPushButton(QStringLiteral("Hang up"), central);
    Command7 = new QPushButton(QStringLiteral("Exit"), central);
    twins->addWidget(Command1, 0, 0);
    twins->addWidget(Command4, 0, 1);
    twins->addWidget(Command2, 0, 2);
    twins->addWidget(Command3, 1, 0);
    twins->addWidget(Command5, 1, 1);
    twins->addWidget(Command7, 1, 2);
    left->addLayout(twins);
    body->addLayout(left, 1);

    buildTabs();
    body->addWidget(SSTab1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    Bar1 = new QLabel(this);
    statusBar()->addWidget(Bar1, 1);
    Bar1->clear();

    connect(Start_Button, &QToolButton::clicked, this, &frmMain::Start_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Start_Click);
    connect(Stop_Button, &QToolButton::clicked, this, &frmMain::Stop_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Stop_Click);
    connect(Exclude_Button, &QToolButton::clicked, this, &frmMain::Exclude_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Exclude_Click);
    connect(ARButton4, &QToolButton::clicked, this, &frmMain::ViewLog_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::ViewLog_Click);
    connect(ARButton6, &QToolButton::clicked, this, &frmMain::VideoFormat_Click);
    connect(ARButton7, &QToolButton::clicked, this, &frmMain::VideoSource_Click);
    connect(ARButton8, &QToolButton::clicked, this, &QWidget::close);
    connect(Command7, &QPushButton::clicked, this, &QWidget::close);
    connect(ARButton5, &QToolButton::clicked, this, &frmMain::HangUp_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::HangUp_Click);
}

void frmMain::buildTabs()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(generalTab(), QStringLiteral("General"));
    SSTab1->addTab(phoneTab(), QStringLiteral("Phone"));
    SSTab1->addTab(ftpTab(), QStringLiteral("FTP/E-mail"));
    SSTab1->addTab(advanceTab(), QStringLiteral("Advance"));
    // An empty or wrong number falls back to the box's own text; Text6's fallback is not
    // the setting's default, and the port falls back to 25 at both ends.
    makeNumberBox(Text16, {QStringLiteral("25"), 0, QStringLiteral("25"), 9999, QStringLiteral("25")});
    makeNumberBox(Text3, {QStringLiteral("2"), 3, QStringLiteral("2"), 1000, QStringLiteral("1000")});
    makeNumberBox(Text5, {QStringLiteral("10"), 0, QStringLiteral("0"), 59, QStringLiteral("59")});
    makeNumberBox(Text6, {QStringLiteral("10"), 0, QStringLiteral("0"), 99, QStringLiteral("99")});
    makeNumberBox(Text8, {QStringLiteral("300"), 0, QStringLiteral("0"), 6000, QStringLiteral("6000")});
    // The tab control keeps its width; the picture takes what the window gives beyond it.
    SSTab1->setFixedWidth(std::max({230, SSTab1->sizeHint().width(), SSTab1->tabBar()->sizeHint().width() + 4}));
    SSTab1->setMinimumHeight(249);
}

QWidget* frmMain::generalTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Sensitivity Level"), tab));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("High"), tab));
    Slider1 = new QSlider(Qt::Horizontal, tab);
    Slider1->setRange(0, 9);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickPosition(QSlider::TicksBelow);
    row->addWidget(Slider1, 1);
    row->addWidget(new QLabel(QStringLiteral("Low"), tab));
    Label16 = new QLabel(QStringLiteral("0"), tab);
    Label16->setMinimumWidth(14);
    row->addWidget(Label16);
    UpDown2 = new UpDown(0, 9, tab);
    row->addWidget(UpDown2);
    layout->addLayout(row);
    ProgressBar1 = new QProgressBar(tab);
    ProgressBar1->setRange(0, 9);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setToolTip(QStringLiteral("Motion level"));
    layout->addWidget(ProgressBar1);

    Frame2 = new QGroupBox(QStringLiteral("Trigger Action"), tab);
    auto* actions = new QVBoxLayout(Frame2);
    Check8 = checkBox(Frame2, QStringLiteral("Upload to Ftp Site"), QStringLiteral("upload to Ftp site define in FTP tab"));
    Check3 = checkBox(Frame2, QStringLiteral("Send E-mail"), QStringLiteral("Send e-mail define in E-mail tab"));
    Check2 = checkBox(Frame2, QStringLiteral("Voice Phone Call"), QStringLiteral("make voice phone call"));
    Check1 = checkBox(Frame2, QStringLiteral("Alarm Sound"), QStringLiteral("Trigger sound"));
    Check4 = checkBox(Frame2, QStringLiteral("Record Image"), QStringLiteral("Record Image captured from device"));
    Check5 = checkBox(Frame2, QStringLiteral("Write to Log file"), QStringLiteral("Record to log file"));
    for (QCheckBox* b : {Check8, Check3, Check2, Check1, Check4, Check5})
        actions->addWidget(b);
    layout->addWidget(Frame2);
    layout->addStretch();

    connect(Slider1, &QSlider::valueChanged, this, [this](int value) {
        Label16->setText(QString::number(value));
        UpDown2->setValue(value);
    });
    auto follow = [this] {
        Label16->setText(QString::number(UpDown2->value()));
        Slider1->setValue(UpDown2->value());
    };
    connect(UpDown2, &UpDown::upClicked, this, follow);
    connect(UpDown2, &UpDown::downClicked, this, follow);
    return tab;
}

QWidget* frmMain::phoneTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* Frame7 = new QGroupBox(QStringLiteral("Voice Phone Setting"), tab);
    auto* voice = new QFormLayout(Frame7);
    Combo2 = new QComboBox(Frame7);
    Combo2->setToolTip(QStringLiteral("Voice modem for make a phone call"));
    Combo2->setPlaceholderText(QStringLiteral("Select Modem"));
    Text13 = textBox(Frame7, QStringLiteral("First phone number"));
    Text15 = textBox(Frame7, QStringLiteral("Second phone number, blank will not make a call"));
    Text14 = textBox(Frame7, QStringLiteral("Wave file play back in phone call"));
    Command8 = new QPushButton(QStringLiteral("Wave file"), Frame7);
    voice->addRow(QStringLiteral("Voice Modem"), Combo2);
    voice->addRow(QStringLiteral("Phone # 1"), Text13);
    voice->addRow(QStringLiteral("Phone # 2"), Text15);
    voice->addRow(withChooser(Frame7, Text14, Command8));
    layout->addWidget(Frame7);

    auto* Frame3 = new QGroupBox(QStringLiteral("Dial up network"), tab);
    auto* dial = new QFormLayout(Frame3);
    Combo1 = new QComboBox(Frame3);
    Combo1->setEditable(true);
    Combo1->setToolTip(QStringLiteral("Select ISP from box for E-mail and FTP"));
    login_name = textBox(Frame3, QStringLiteral("login in name for ISP"));
    password = secretBox(Frame3, QStringLiteral("Password for login ISP"));
    Text6 = textBox(Frame3, QStringLiteral("Redial when busy signal detected"));
    Text16 = textBox(Frame3, QStringLiteral("Normally 25"));
    dial->addRow(QStringLiteral("I S P"), Combo1);
    dial->addRow(QStringLiteral("Login"), login_name);
    dial->addRow(QStringLiteral("Password"), password);
    dial->addRow(QStringLiteral("Redial"), Text6);
    dial->addRow(QStringLiteral("Smtp Port"), Text16);
    layout->addWidget(Frame3);
    Check6 = new QCheckBox(QStringLiteral("Use Dial up network"), tab);
    layout->addWidget(Check6);
    layout->addStretch();

    connect(Command8, &QPushButton::clicked, this, [this] { Text14->setText(chooseWaveFile(this, Text14->text(), folder_)); });
    return tab;
}

QWidget* frmMain::ftpTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* Frame6 = new QGroupBox(QStringLiteral("F T P "), tab);
    auto* ftp = new QFormLayout(Frame6);
    Text9 = textBox(Frame6, QStringLiteral("e.g.  ftp.example.com"));
    Text10 = textBox(Frame6);
    Text11 = secretBox(Frame6);
    Text12 = textBox(Frame6, QStringLiteral("e.g   /picture/bitmap.bmp"));
    ftp->addRow(QStringLiteral("FTP site"), Text9);
    ftp->addRow(QStringLiteral("Name"), Text10);
    ftp->addRow(QStringLiteral("Password"), Text11);
    ftp->addRow(QStringLiteral("Upload Directory"), Text12);
    layout->addWidget(Frame6);

    auto* Frame4 = new QGroupBox(QStringLiteral("E-Mail"), tab);
    auto* mail = new QFormLayout(Frame4);
    txtFromEmailAddress = textBox(Frame4);
    txtToEmailAddress = textBox(Frame4);
    txtEmailServer = textBox(Frame4);
    txtEmailBodyOfMessage = textBox(Frame4);
    mail->addRow(QStringLiteral("From(E-mail)"), txtFromEmailAddress);
    mail->addRow(QStringLiteral("To(E-mail)"), txtToEmailAddress);
    mail->addRow(QStringLiteral("Mail Server"), txtEmailServer);
    mail->addRow(QStringLiteral("Message"), txtEmailBodyOfMessage);
    layout->addWidget(Frame4);
    layout->addStretch();
    return tab;
}

QWidget* frmMain::advanceTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* times = new QFormLayout;
    Text3 = textBox(tab, QStringLiteral("Delay few second before detect, Give you enough time to leave your room"));
    UpDown1 = new UpDown(0, 1000, tab);
    Text5 = textBox(tab, QStringLiteral("Re Alarm again after few minutes, so that you will not get hundred call per hour, "
                                        "Valid Range 0 - 59"));
    Text8 = textBox(tab, QStringLiteral("When motion continue happen over time period, then trigger the alarm, that can "
                                        "reduce fault alarm."));
    times->addRow(QStringLiteral("Start Detect after "), withUnit(tab, Text3, QStringLiteral("Seconds"), UpDown1));
    times->addRow(QStringLiteral("Alarm again after"), withUnit(tab, Text5, QStringLiteral("Minutes")));
    times->addRow(QStringLiteral("Duration"), withUnit(tab, Text8, QStringLiteral("Milliseconds")));
    layout->addLayout(times);

    auto* Frame8 = new QGroupBox(QStringLiteral("Alarm Setting"), tab);
    auto* alarm = new QVBoxLayout(Frame8);
    Text7 = textBox(Frame8, QStringLiteral("Wave file play back when trigger"));
    Command6 = new QPushButton(QStringLiteral("Alarm Wave file"), Frame8);
    alarm->addWidget(withChooser(Frame8, Text7, Command6));
    layout->addWidget(Frame8);
    layout->addStretch();


    // The arrows step the number in the box.
    auto step = [this] { Text3->setText(QString::number(UpDown1->value())); };
    auto take = [this] { UpDown1->setValue(int(std::clamp(runtime::Val(Text3->text()), 0.0, 1000.0))); };
    connect(UpDown1->upButton(), &QToolButton::pressed, this, take);
    connect(UpDown1->downButton(), &QToolButton::pressed, this, take);
    connect(UpDown1, &UpDown::upClicked, this, step);
    connect(UpDown1, &UpDown::downClicked, this, step);
    connect(Command6, &QPushButton::clicked, this, [this] { Text7->setText(chooseWaveFile(this, Text7->text(), folder_)); });
    return tab;
}

void frmMain::HangUp_Click()
{
    if (ownAlarm_)
        ownAlarm_->HangUp_Click(state);
    ARButton5->setEnabled(false);
    Command5->setEnabled(false);
}

void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    mnudetect = menuBar()->addMenu(QStringLiteral("&Detect"));
    mnustart = mnudetect->addAction(QStringLiteral("Start..."), this, &frmMain::Start_Click);
    mnustop = mnudetect->addAction(QStringLiteral("Stop..."), this, &frmMain::Stop_Click);
    mnusea = mnudetect->addAction(QStringLiteral("Select Exclude Area"), this, &frmMain::Exclude_Click);
    mnuvlog = mnudetect->addAction(QStringLiteral("View Log..."), this, &frmMain::ViewLog_Click);
    mnuhangup = mnudetect->addAction(QStringLiteral("Hangup..."), this, &frmMain::HangUp_Click);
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
    mnuhelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuhelp_file = mnuhelp->addAction(QStringLiteral("Help_File"), this, &frmMain::HelpFile_Click);
    mnuAbout = mnuhelp->addAction(QStringLiteral("About..."), this, &frmMain::About_Click);
}

void frmMain::LoadSettings()
{
    loaded_ = readSettings(settingsFile());
    auto text = [this](const char* key) { return settingText(loaded_, QString::fromLatin1(key)); };
    Combo1->setEditText(text("isp"));
    login_name->setText(text("login"));
    password->setText(text("psw"));
    Text6->setText(text("redial"));
    txtFromEmailAddress->setText(text("txtFromEmailAddress"));
    txtToEmailAddress->setText(text("txtToEmailAddress"));
    txtEmailServer->setText(text("txtEmailServer"));
    txtEmailBodyOfMessage->setText(text("txtEmailBodyOfMessage"));
    Text16->setText(text("smtp_port"));
    Text3->setText(text("start_detect"));
    Text5->setText(text("alarm_again"));
    Text7->setText(text("alarm_file"));
    Text8->setText(text("dur"));
    Text9->setText(text("ftpsite"));
    Text10->setText(text("fname"));
    Text11->setText(text("fpassword"));
    Text12->setText(text("fdir"));
    Slider1->setValue(int(std::trunc(std::clamp(runtime::Val(text("slider")), -32768.0, 32767.0))));
    setBoxValue(Check1, text("check1"));
    setBoxValue(Check2, text("check2"));
    setBoxValue(Check3, text("check3"));
    setBoxValue(Check4, text("check4"));
    setBoxValue(Check5, text("check5"));
    setBoxValue(Check6, text("check6"));
    setBoxValue(Check8, text("check8"));
    Text13->setText(text("voicephone1"));
    Text15->setText(text("voicephone2"));
    Text14->setText(text("voicefile"));
}

SettingTexts frmMain::settingTexts() const
{
    SettingTexts t = loaded_;
    auto set = [&t](const char* key, const QString& value) { t.insert(QString::fromLatin1(key), value); };
    set("isp", Combo1->currentText());
    set("login", login_name->text());
    set("psw", password->text());
    set("redial", Text6->text());
    set("txtFromEmailAddress", txtFromEmailAddress->text());
    set("txtToEmailAddress", txtToEmailAddress->text());
    set("txtEmailServer", txtEmailServer->text());
    set("txtEmailBodyOfMessage", txtEmailBodyOfMessage->text());
    set("smtp_port", Text16->text());
    set("start_detect", Text3->text());
    set("alarm_again", Text5->text());
    set("alarm_file", Text7->text());
    set("dur", Text8->text());
    set("ftpsite", Text9->text());
    set("fname", Text10->text());
    set("fpassword", Text11->text());
    set("fdir", Text12->text());
    set("slider", QString::number(Slider1->value()));
    set("check1", boxValue(Check1));
    set("check2", boxValue(Check2));
    set("check3", boxValue(Check3));
    set("check4", boxValue(Check4));
    set("check5", boxValue(Check5));
    set("check6", boxValue(Check6));
    set("check8", boxValue(Check8));
    set("voicemodem", QString::number(Combo2->currentIndex()));
    set("voicefile", Text14->text());
    set("voicephone1", Text13->text());
    set("voicephone2", Text15->text());
    return t;
}

bool frmMain::SaveSettings()
{
    // The picture number is kept by the alarm as each picture is saved, and the capture
    // device when it is chosen: neither is written here, so no older value comes back.
    static const char* const order[] = {
        "isp", "login", "psw", "redial", "txtFromEmailAddress", "txtToEmailAddress", "txtEmailServer",
        "txtEmailBodyOfMessage", "smtp_port", "start_detect", "alarm_again", "alarm_file", "dur", "ftpsite", "fname",
        "fpassword", "fdir", "slider", "check1", "check2", "check3", "check4", "check5", "check6", "check8",
        "voicemodem", "voicefile", "voicephone1", "voicephone2"};
    const SettingTexts texts = settingTexts();
    QList<std::pair<QString, QString>> values;
    for (const char* key : order) {
        const QString k = QString::fromLatin1(key);
        values.append({k, texts.value(k)});
    }
    QString reason;
    if (!writeSettings(settingsFile(), values, &reason)) {
        Bar1->setText(QStringLiteral("The settings could not be saved: ") + reason);
        return false;
    }
    return true;
}

void frmMain::ViewLog_Click()
{
    if (!log_) {
        auto restart = [this] {
            if (ownAlarm_)
                ownAlarm_->setNextPictureNumber(0);
            QString reason;
            if (!SaveSetting(settingsFile(), QStringLiteral("nextnum"), QStringLiteral("0"), &reason))
                Bar1->setText(QStringLiteral("The picture number could not be kept: ") + reason);
        };
        log_ = new frmlog(folder_, restart, [this](const QString& t) { Bar1->setText(t); }, this);
        log_->setAttribute(Qt::WA_DeleteOnClose);
        log_->show();
        log_->move(geometry().center() - log_->rect().center());
    } else {
        log_->raise();
        log_->activateWindow();
    }
    log_->View();
}

void frmMain::About_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::HelpFile_Click()
{
    registerResources();
    if (!shell::showHelp(kHelpBook, 0))
        Bar1->setText(QStringLiteral("The help cannot be shown."));
}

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
    if (cameras == 0) {
        // Without a camera the synthetic scene stands in, so that detection can be tried.
        DriverIndex = kSyntheticIndex;
        ConnectCaptureDriver(kSyntheticIndex);
        Bar1->setText(QStringLiteral("No capture hardware detected; showing the synthetic scene."));
        return;
    }
    DriverIndex = int(std::lround(GetSetting(settingsFile(), QStringLiteral("cap_driver_index"), QStringLiteral("0")).toDouble()));
    if (!mnuDriver.count(DriverIndex) || !mnuDriver[DriverIndex]->isEnabled())
        DriverIndex = 0;
    mnuDriver[DriverIndex]->setChecked(true);
    if (!ConnectCaptureDriver(DriverIndex))
        Bar1->setText(QStringLiteral("Capture device is used by other program or can not connect by unknown reason."));
}

bool frmMain::ConnectCaptureDriver(int index)
{
    std::unique_ptr<video::FrameSource> device =
        index == kSyntheticIndex ? services_.devices->synthetic() : services_.devices->camera(index);
    QString reason;
    if (!device || !device->open(&reason))
        return false;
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
    for (auto& [i, item] : mnuDriver)
        item->setChecked(i == index);
    formatDialog_ = !source_->formats().isEmpty();
    sourceDialog_ = !source_->controls().isEmpty();
    showPhase(watch_->phase());
    ResizeCaptureWindow();
    return true;
}

void frmMain::mnuDriver_Click(int index)
{
    if (ConnectCaptureDriver(index)) {
        DriverIndex = index;
        QString reason;
        if (!SaveSetting(settingsFile(), QStringLiteral("cap_driver_index"), QString::number(index), &reason))
            Bar1->setText(QStringLiteral("The capture device could not be kept for the next start: ") + reason);
        return;
    }
    for (auto& [i, item] : mnuDriver)
        item->setChecked(i == DriverIndex);
    forms::MsgBox(QStringLiteral("could not connect to capture driver"), forms::vbInformation, kProgram, this);
}

void frmMain::ResizeCaptureWindow()
{
    const QSize size = source_ ? source_->frameSize() : QSize();
    if (size.isEmpty())
        return;
    state.resize(size);
    capwnd->setFixedSize(size);
    adjustSize();
}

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
    const SettingTexts t = settingTexts();
    const AlarmSettings a = AlarmSettings::from(t);
    watchSettings.startDelay = Text3->text();
    watchSettings.alarmAgainMinutes = a.alarmAgainMinutes;
    watchSettings.redial = Text6->text();
    watchSettings.durationMs = int(std::trunc(std::clamp(runtime::Val(Text8->text()), 0.0, 1e9)));
    watchSettings.sensitivity = Slider1->value();
    watchSettings.dialUp = a.dialUp;
    watchSettings.isp = a.isp;
    watchSettings.login = a.login;
    watchSettings.password = a.password;
    watchSettings.voiceCall = a.voiceCall;
    watchSettings.voiceModem = chosenModem(modemPorts(services_.devFolder), a.voiceModem);
    watchSettings.phone1 = a.phone1;
    watchSettings.email = a.email;
    watchSettings.emailServer = a.emailServer;
    watchSettings.emailFrom = a.emailFrom;
    watchSettings.emailTo = a.emailTo;
    watchSettings.emailBody = a.emailBody;
    watch_->setSettings(watchSettings);
    watch_->start();
}

void frmMain::Stop_Click() { watch_->stop(); }

void frmMain::Exclude_Click()
{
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
    auto* editor = new frmArea(file, area, state.excludeMask, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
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
    if (!source_ || watch_->phase() != MotionWatch::Phase::Idle)
        return;
    FormatDialog dialog(source_->formats(), source_->format(), this);
    if (dialog.exec() == QDialog::Accepted && !dialog.chosen().size.isEmpty()) {
        QString reason;
        if (!source_->setFormat(dialog.chosen(), &reason))
            Bar1->setText(reason);
    }
    ResizeCaptureWindow();
}

void frmMain::VideoSource_Click()
{
    if (!source_ || watch_->phase() != MotionWatch::Phase::Idle)
        return;
    SourceDialog dialog(*source_, this);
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
    watch_->stop();
    if (DialUp* d = dialUp())
        d->hangUp();
    if (editor_)
        editor_->close();
    if (log_)
        log_->close();
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
    QMainWindow::closeEvent(event);
}

} // namespace sentrova
