#pragma once
#include "sentrova/exclusion_area.h"
#include "sentrova/motion_watch.h"
#include "sentrova/watch_state.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace video {
class FrameSource;
}

namespace sentrova {

class AlarmSequence;
class TriggerAlarmSequence;
struct AlarmEquipment;
class CaptureDevices;
class CaptureView;
class Clock;
class frmArea;

// What the main window works with.
struct Services {
    const Clock* clock = nullptr;
    CaptureDevices* devices = nullptr;
    AlarmSequence* alarm = nullptr;  // none: the alarm with this machine's parts
    QString settingsFile;            // empty: the user's
};

// Sentrova's main window: the live picture, the tool bar and its plain twin buttons, the
// Detect and Capture Device menus, the motion level and the status bar.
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
    QMenu* mnucd;
    std::map<int, QAction*> mnuDriver;  // by driver index; gaps where no device is

    QFrame* Frame5;
    QToolButton* Start_Button;
    QToolButton* Stop_Button;
    QToolButton* Exclude_Button;
    QToolButton* ARButton5;  // hang up
    QToolButton* ARButton6;
    QToolButton* ARButton7;
    QToolButton* ARButton8;
    QPushButton* Command1;
    QPushButton* Command4;
    QPushButton* Command2;
    QPushButton* Command5;
    CaptureView* capwnd;  // the capture window
    QLineEdit* Text1;
    QProgressBar* ProgressBar1;
    QLabel* Bar1;

    int DriverIndex = 0;
    WatchState state;
    ExclusionArea area;
    WatchSettings watchSettings;  // what Start reads (the settings tabs come later)

    MotionWatch& watch() { return *watch_; }
    video::FrameSource* source() const { return source_.get(); }
    QPointer<frmArea> editor() const { return editor_; }

    void setup_cap_driver();
    int EnumCaptureDrivers();
    bool ConnectCaptureDriver(int index);
    void ResizeCaptureWindow();
    void mnuDriver_Click(int index);

    void Start_Click();
    void Stop_Click();
    void Exclude_Click();
    void VideoFormat_Click();
    void VideoSource_Click();
    void HangUp_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void showPhase(MotionWatch::Phase phase);
    void takeFrame(const video::Frame& frame);
    void showLevel();
    QString settingsFile() const;

    Services services_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<CaptureDevices> ownDevices_;
    std::unique_ptr<AlarmEquipment> equipment_;
    std::unique_ptr<TriggerAlarmSequence> ownAlarm_;
    std::unique_ptr<video::FrameSource> source_;
    std::unique_ptr<MotionWatch> watch_;
    QPointer<frmArea> editor_;
    int level_ = 0;  // the motion level of the latest frame
    bool formatDialog_ = false;
    bool sourceDialog_ = false;
};

} // namespace sentrova
