#pragma once
#include <QDialog>
#include <map>

class QFrame;
class QLabel;

namespace teachers {

class Line;
class Picture;
class Timer;

// The start-up window: shows the product while the main window loads and opens the
// schedule of the last session, then stays hidden as the About box, which any click or key
// shrinks away.
class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    Timer* TmrHide = nullptr; // Tag: "Splash" during start-up, empty in About mode
    Picture* imgLogo = nullptr;
    QFrame* Frame1 = nullptr;
    Line* Line1 = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblProductName1 = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblWarning = nullptr;

    void Form_Load();
    void TmrHide_Timer();
    // Shows the window modally as the About box over its owner.
    void showAbout(QWidget* owner);

    // The window's place and size in twips as the animation keeps them.
    QRect twipsGeometry() const { return twips_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreAboutPlacement();
    void applyTwips();
    QLabel* label(const QString& text, int left, int top, int width, int height);

    QRect twips_;
};

} // namespace teachers
