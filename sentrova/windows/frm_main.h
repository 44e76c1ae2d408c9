#pragma once
#include "sentrova/settings/setting_keys.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace video {
class Frame;
}

namespace sentrova {

class CaptureView;
class UpDown;
class WatchSession;
struct Services;
class frmArea;
class frmlog;

// Sentrova's main window: the live picture, the tool bar and its plain twin buttons, the
// menus, the motion level, every setting on four tabs, and the status bar. It shows the
// watch session and passes the user's commands to it; the settings are read on start and
// written back on close.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const Services& services, QWidget* parent = nullptr);
    ~frmMain() override;

    QMenu* mnuFile;
    QAction* mnuExit;
    QMenu* mnudetect;
    QAction* mnustart;
    QAction* mnustop;
    QAction* mnusea;
    QAction* mnuFormat;
    QAction* mnuSource;
    QAction* mnuDisplay;
    QAction* mnuvlog;
    QAction* mnuhangup;
    QMenu* mnucd;
    std::map<int, QAction*> mnuDriver; // by driver index; gaps where no device is
    QMenu* mnuhelp;
    QAction* mnuhelp_file;
    QAction* mnuAbout;

    QFrame* Frame5;
    QToolButton* Start_Button;
    QToolButton* Stop_Button;
    QToolButton* Exclude_Button;
    QToolButton* ARButton4; // view the log
    QToolButton* ARButton5; // hang up
    QToolButton* ARButton6;
    QToolButton* ARButton7;
    QToolButton* ARButton8;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command7;
    CaptureView* capwnd; // the capture window
    QLineEdit* Text1;
    QLabel* Bar1;

    QTabWidget* SSTab1;
    // General
    QSlider* Slider1;
    QLabel* Label16;
    UpDown* UpDown2;
    QProgressBar* ProgressBar1;
    QGroupBox* Frame2;
    QCheckBox* Check8; // FTP upload
    QCheckBox* Check3; // mail
    QCheckBox* Check2; // voice call
    QCheckBox* Check1; // alarm sound
    QCheckBox* Check4; // record the picture
    QCheckBox* Check5; // write the log
    // Phone
    QComboBox* Combo2; // voice modem
    QLineEdit* Text13;
    QLineEdit* Text15;
    QLineEdit* Text14;
    QPushButton* Command8;
    QComboBox* Combo1; // ISP
    QLineEdit* login_name;
    QLineEdit* password;
    QLineEdit* Text6;  // redial
    QLineEdit* Text16; // SMTP port
    QCheckBox* Check6; // use dial-up
    // FTP/E-mail
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLineEdit* Text11;
    QLineEdit* Text12;
    QCheckBox* ftpPlainPassword; // the FTP login may go without TLS
    QLineEdit* txtFromEmailAddress;
    QLineEdit* txtToEmailAddress;
    QLineEdit* txtEmailServer;
    QCheckBox* smtpPlainPassword; // the mail login may go without TLS
    QLineEdit* txtEmailBodyOfMessage;
    // Advance
    QLineEdit* Text3; // start delay
    UpDown* UpDown1;
    QLineEdit* Text5; // alarm again
    QLineEdit* Text8; // duration
    QLineEdit* Text7; // alarm sound
    QPushButton* Command6;

    WatchSession& session() { return *session_; }
    QPointer<frmArea> editor() const { return editor_; }
    QPointer<frmlog> logViewer() const { return log_; }

    // The settings as the tabs hold them, passwords included.
    SettingTexts settingTexts() const;
    void LoadSettings();
    // False, with the reason in the status bar, when they could not be written.
    bool SaveSettings();

    void setup_cap_driver();
    int EnumCaptureDrivers();
    void ResizeCaptureWindow();
    void mnuDriver_Click(int index);

    void Start_Click();
    void Stop_Click();
    void Exclude_Click();
    void VideoFormat_Click();
    void VideoSource_Click();
    void HangUp_Click();
    void ViewLog_Click();
    void About_Click();
    void HelpFile_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildTabs();
    QWidget* generalTab();
    QWidget* phoneTab();
    QWidget* ftpTab();
    QWidget* advanceTab();
    void buildMenus();
    void setup_voicephone();
    void FillISPList();
    // The boxes that show a setting's text as it stands, by key.
    QList<std::pair<const char*, QLineEdit*>> textBoxes() const;
    QList<std::pair<const char*, QCheckBox*>> checkBoxes() const;
    void sourceConnected(int index);
    void checkDriver(int index);
    void showControls();
    void takeFrame(const video::Frame& frame);
    void showLevel();

    std::unique_ptr<WatchSession> session_;
    QPointer<frmArea> editor_;
    QPointer<frmlog> log_;
    int level_ = 0;    // the motion level of the latest frame
    QSize frameShown_; // the device's frame size the capture window was last fitted to
};

} // namespace sentrova
