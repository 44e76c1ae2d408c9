// The controls of the main window, laid out, and its menus.
#include "sentrova/windows/frm_main.h"

#include "platform/runtime/val.h"
#include "sentrova/alarm/watch_session.h"
#include "sentrova/windows/capture_view.h"
#include "sentrova/windows/number_box.h"
#include "sentrova/windows/status_label.h"
#include "sentrova/windows/up_down.h"
#include "sentrova/windows/wave_chooser.h"

#include <QCheckBox>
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
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace sentrova {

namespace {

// The tip defaults to an empty string, which leaves the box without a tooltip; most plain text
// fields on the tabs are made here.
QLineEdit* textBox(QWidget* parent, const QString& tip = {})
{
    auto* box = new QLineEdit(parent);
    box->setToolTip(tip);
    return box;
}

// Only the on-screen echo is masked; text() still returns the clear text, so a password is read
// from these boxes like any other field.
QLineEdit* secretBox(QWidget* parent, const QString& tip = {})
{
    QLineEdit* box = textBox(parent, tip);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Every check box here gets a caption and a tooltip; used for the six trigger actions and the two
// TLS boxes.
QCheckBox* checkBox(QWidget* parent, const QString& caption, const QString& tip)
{
    auto* box = new QCheckBox(caption, parent);
    box->setToolTip(tip);
    return box;
}

// A box with its number and unit.
QWidget* withUnit(QWidget* parent, QWidget* box, const QString& unit, QWidget* extra = nullptr)
{
    // Zero margins let the row line up with the other form rows. The 60-pixel cap keeps a short
    // number narrow, the optional extra (the start delay's arrows) sits between the box and its
    // unit, and the trailing stretch holds all three at the left.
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
    // The box gets stretch factor 1 and the button none, so any spare width goes to the file name.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return row;
}

// The icon comes from the parent's style, so parent must not be null. A fixed 41x41 button around
// a 24x24 icon gives every tool-bar button the same size whatever the style.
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

void frmMain::buildControls()
{
    // No margins or spacing, so the tool bar sits flush against the menu bar and the window's
    // edges.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Fixed at 57 pixels, which leaves room for a 41-pixel button plus the 4-pixel top and bottom
    // margins, so the bar does not grow when the window is resized.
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
    // Added left to right in this order; the stretch after them keeps the buttons at the left end
    // of the bar.
    for (QToolButton* b :
         {Start_Button, Stop_Button, Exclude_Button, ARButton4, ARButton5, ARButton6, ARButton7, ARButton8})
        bar->addWidget(b);
    bar->addStretch();
    layout->addWidget(Frame5);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    auto* left = new QVBoxLayout;
    // The stretches above and below centre the capture view vertically in the left column; it
    // keeps its own size instead of filling the column.
    capwnd = new CaptureView(central);
    left->addStretch();
    left->addWidget(capwnd, 0, Qt::AlignCenter);
    left->addStretch();

    auto* level = new QHBoxLayout;
    level->addStretch();
    level->addWidget(new QLabel(QStringLiteral("Motion level"), central));
    // Read-only, so the user cannot type into it; it starts at 0 before any frame has been
    // measured.
    Text1 = new QLineEdit(QStringLiteral("0"), central);
    Text1->setReadOnly(true);
    Text1->setFixedWidth(32);
    level->addWidget(Text1);
    level->addStretch();
    left->addLayout(level);

    // The plain twins of the tool bar's buttons.
    auto* twins = new QGridLayout;
    // Two rows of three: Start, Stop, Exclude over View log, Hang up, Exit. The format and source
    // buttons have no push-button twin.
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

    // buildTabs creates SSTab1, so it has to run before SSTab1 is added to the body layout on the
    // next line.
    buildTabs();
    body->addWidget(SSTab1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    // Stretch factor 1 lets the status label take the whole width of the status bar; it is cleared
    // so it starts empty.
    Bar1 = new StatusLabel(this);
    statusBar()->addWidget(Bar1, 1);
    Bar1->clear();

    // Each tool button and its push twin are wired to the same slot, so both act alike. Exit on
    // either calls QWidget::close, which runs closeEvent just as closing from the window frame
    // does.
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
    // The tab builders make their pages without a parent; addTab reparents each page into SSTab1.
    // The builders also create Text16, Text3, Text5, Text6 and Text8, so the makeNumberBox calls
    // must come after them.
    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(generalTab(), QStringLiteral("General"));
    SSTab1->addTab(phoneTab(), QStringLiteral("Phone"));
    SSTab1->addTab(ftpTab(), QStringLiteral("FTP/E-mail"));
    SSTab1->addTab(advanceTab(), QStringLiteral("Advance"));
    // An empty or wrong number falls back to the box's own text; Text6's fallback is not
    // the setting's default, and the port falls back to 25 at both ends.
    makeNumberBox(Text16, {QStringLiteral("25"), 0, QStringLiteral("25"), 9999, QStringLiteral("25")});
    // The five values are read as: the text for an empty box, the low limit, the text below it,
    // the high limit, the text above it. For example, Text8 turns an empty box into 300 and 7000
    // into 6000, and Text5 turns 75 into 59.
    makeNumberBox(Text3, {QStringLiteral("2"), 3, QStringLiteral("2"), 1000, QStringLiteral("1000")});
    makeNumberBox(Text5, {QStringLiteral("10"), 0, QStringLiteral("0"), 59, QStringLiteral("59")});
    makeNumberBox(Text6, {QStringLiteral("10"), 0, QStringLiteral("0"), 99, QStringLiteral("99")});
    makeNumberBox(Text8, {QStringLiteral("300"), 0, QStringLiteral("0"), 6000, QStringLiteral("6000")});
    // The tab control keeps its width; the picture takes what the window gives beyond it.
    SSTab1->setFixedWidth(std::max({230, SSTab1->sizeHint().width(), SSTab1->tabBar()->sizeHint().width() + 4}));
    // At least its old height; no tab's boxes are squeezed.
    SSTab1->setMinimumHeight(std::max(249, SSTab1->minimumSizeHint().height()));
}

QWidget* frmMain::generalTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("Sensitivity Level"), tab));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("High"), tab));
    // The range is 0 to 9, with 0 at the end labelled High. ProgressBar1 and UpDown2 use the same
    // 0 to 9 span, so one value fits all three.
    Slider1 = new QSlider(Qt::Horizontal, tab);
    Slider1->setRange(0, 9);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickPosition(QSlider::TicksBelow);
    row->addWidget(Slider1, 1);
    row->addWidget(new QLabel(QStringLiteral("Low"), tab));
    // Label16 shows the slider's value as one digit; the minimum width keeps room for it so the
    // row does not shift.
    Label16 = new QLabel(QStringLiteral("0"), tab);
    Label16->setMinimumWidth(14);
    row->addWidget(Label16);
    UpDown2 = new UpDown(0, 9, tab);
    row->addWidget(UpDown2);
    layout->addLayout(row);
    // The range 0 to 9 matches the slider, so the motion level can be read against the chosen
    // sensitivity; the text is hidden because a bare 0 to 9 count adds nothing.
    ProgressBar1 = new QProgressBar(tab);
    ProgressBar1->setRange(0, 9);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setToolTip(QStringLiteral("Motion level"));
    layout->addWidget(ProgressBar1);

    Frame2 = new QGroupBox(QStringLiteral("Trigger Action"), tab);
    auto* actions = new QVBoxLayout(Frame2);
    Check8 = checkBox(Frame2, QStringLiteral("Upload to Ftp Site"),
                      QStringLiteral("upload to Ftp site define in FTP tab"));
    Check3 = checkBox(Frame2, QStringLiteral("Send E-mail"), QStringLiteral("Send e-mail define in E-mail tab"));
    Check2 = checkBox(Frame2, QStringLiteral("Voice Phone Call"), QStringLiteral("make voice phone call"));
    Check1 = checkBox(Frame2, QStringLiteral("Alarm Sound"), QStringLiteral("Trigger sound"));
    Check4 = checkBox(Frame2, QStringLiteral("Record Image"), QStringLiteral("Record Image captured from device"));
    Check5 = checkBox(Frame2, QStringLiteral("Write to Log file"), QStringLiteral("Record to log file"));
    // The check boxes are stacked in this order inside the Trigger Action group.
    for (QCheckBox* b : {Check8, Check3, Check2, Check1, Check4, Check5})
        actions->addWidget(b);
    layout->addWidget(Frame2);
    layout->addStretch();

    // A slider change is copied to the label and to UpDown2. The arrows' handler below sets the
    // label itself as well, because Slider1->setValue emits valueChanged only when the value
    // actually differs.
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
    // The placeholder shows while no modem is current (index -1).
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
    // A row without a label, so the file box and its button together span both columns of the
    // form.
    voice->addRow(withChooser(Frame7, Text14, Command8));
    layout->addWidget(Frame7);

    auto* Frame3 = new QGroupBox(QStringLiteral("Dial up network"), tab);
    auto* dial = new QFormLayout(Frame3);
    // Editable, so an ISP that is not in the list can still be typed in.
    Combo1 = new QComboBox(Frame3);
    Combo1->setEditable(true);
    Combo1->setToolTip(QStringLiteral("Select ISP from box for E-mail and FTP"));
    login_name = textBox(Frame3, QStringLiteral("login in name for ISP"));
    password = secretBox(Frame3, QStringLiteral("Password for login ISP"));
    // Text6 and Text16 are turned into number boxes by buildTabs once this page exists.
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

    // session_ is dereferenced only when the button is clicked, so it need only exist by then. The
    // chooser starts from the box's current name and the session's folder, and its result replaces
    // the box's text.
    connect(Command8, &QPushButton::clicked, this,
            [this] { Text14->setText(chooseWaveFile(this, Text14->text(), session_->folder())); });
    return tab;
}

QWidget* frmMain::ftpTab()
{
    // Beside each server: whether its password may go to it unencrypted.
    const QString plain = QStringLiteral("Allow unencrypted password");
    // One caption and tooltip are shared by the FTP and mail boxes, so both servers describe the
    // same rule.
    const QString plainTip = QStringLiteral("TLS is used whenever the server offers it. Ticked, the password is "
                                            "also sent to a server that offers no TLS, readable on the way.");
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* Frame6 = new QGroupBox(QStringLiteral("F T P "), tab);
    auto* ftp = new QFormLayout(Frame6);
    Text9 = textBox(Frame6, QStringLiteral("e.g.  ftp.example.com"));
    ftpPlainPassword = checkBox(Frame6, plain, plainTip);
    Text10 = textBox(Frame6);
    Text11 = secretBox(Frame6);
    Text12 = textBox(Frame6, QStringLiteral("e.g   /picture/bitmap.bmp"));
    ftp->addRow(QStringLiteral("FTP site"), Text9);
    // An empty label puts the check box in the field column, directly under the server it refers
    // to; the mail group does the same.
    ftp->addRow(QString(), ftpPlainPassword);
    ftp->addRow(QStringLiteral("Name"), Text10);
    ftp->addRow(QStringLiteral("Password"), Text11);
    ftp->addRow(QStringLiteral("Upload Directory"), Text12);
    layout->addWidget(Frame6);

    auto* Frame4 = new QGroupBox(QStringLiteral("E-Mail"), tab);
    auto* mail = new QFormLayout(Frame4);
    txtFromEmailAddress = textBox(Frame4);
    txtToEmailAddress = textBox(Frame4);
    txtEmailServer = textBox(Frame4);
    smtpPlainPassword = checkBox(Frame4, plain, plainTip);
    txtEmailBodyOfMessage = textBox(Frame4);
    mail->addRow(QStringLiteral("From(E-mail)"), txtFromEmailAddress);
    mail->addRow(QStringLiteral("To(E-mail)"), txtToEmailAddress);
    mail->addRow(QStringLiteral("Mail Server"), txtEmailServer);
    mail->addRow(QString(), smtpPlainPassword);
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
    Text5 = textBox(tab,
                    QStringLiteral("Re Alarm again after few minutes, so that you will not get hundred call per hour, "
                                   "Valid Range 0 - 59"));
    Text8 = textBox(tab,
                    QStringLiteral("When motion continue happen over time period, then trigger the alarm, that can "
                                   "reduce fault alarm."));
    // UpDown1 is passed as the extra widget, so its arrows sit between the delay box and its unit.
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
    // take runs on mouse press, before UpDown1 steps on release. It loads the typed number,
    // clamped to 0 to 1000 and cut to a whole number by int(), so the step starts from what the
    // box shows rather than from UpDown1's last value. step then writes the stepped value back
    // into Text3.
    auto take = [this] { UpDown1->setValue(int(std::clamp(runtime::Val(Text3->text()), 0.0, 1000.0))); };
    connect(UpDown1->upButton(), &QToolButton::pressed, this, take);
    connect(UpDown1->downButton(), &QToolButton::pressed, this, take);
    connect(UpDown1, &UpDown::upClicked, this, step);
    connect(UpDown1, &UpDown::downClicked, this, step);
    connect(Command6, &QPushButton::clicked, this,
            [this] { Text7->setText(chooseWaveFile(this, Text7->text(), session_->folder())); });
    return tab;
}

void frmMain::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    // Each addAction with a member function connects the action's triggered signal to it. Exit
    // goes through QWidget::close, so the menu also runs closeEvent.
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
    // No slot is connected, so choosing this entry does nothing.
    mnuDisplay = mnudetect->addAction(QStringLiteral("Display...")); // no device here has a display dialog
    // Stop starts disabled, as do Format, Source and Display below.
    mnustop->setEnabled(false);
    for (QAction* a : {mnuFormat, mnuSource, mnuDisplay})
        a->setEnabled(false);
    mnucd = menuBar()->addMenu(QStringLiteral("&Capture Device"));
    // This placeholder is disabled and checkable, so it can be shown ticked when no device is
    // selected but cannot itself be chosen.
    QAction* none = mnucd->addAction(QStringLiteral("<none>"));
    none->setEnabled(false);
    none->setCheckable(true);
    // It is stored in mnuDriver under key 0, the same map that holds the driver entries by index.
    mnuDriver[0] = none;
    mnuhelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuhelp_file = mnuhelp->addAction(QStringLiteral("Help_File"), this, &frmMain::HelpFile_Click);
    mnuAbout = mnuhelp->addAction(QStringLiteral("About..."), this, &frmMain::About_Click);
}

} // namespace sentrova
