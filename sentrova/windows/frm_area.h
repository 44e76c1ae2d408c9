#pragma once
#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QTimer;

namespace sentrova {

class ExcludeMask;
struct ExclusionArea;

// The snapshot that the exclusion editor draws on; it hands its mouse to the editor.
class SnapshotPicture : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QImage canvas;

signals:
    void pressed(QPointF at);
    void moved(QPointF at);
    void released(QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// "Exclude Area": the user drags one rectangle on a snapshot of the frame; detection then
// watches every pixel but those inside it.
class frmArea : public QDialog {
    Q_OBJECT
public:
    frmArea(const QString& snapshotFile, ExclusionArea& area, ExcludeMask& mask, QWidget* owner);
    ~frmArea() override;

    // Loads the snapshot and lays the window out round it; false when it cannot be read.
    bool loadSnapshot();

    SnapshotPicture* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;
    QTimer* Timer1;

    double PointerX = 0;
    int PointerY = 0;
    bool Dragging = false;

    void Timer1_Timer();
    void Picture1_MouseDown(QPointF at);
    void Picture1_MouseMove(QPointF at);
    void Picture1_MouseUp(QPointF at);
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void samplePointer(QPointF at);
    bool reload();
    void layoutEditor();
    void drawBox(int x1, int y1, int x2, int y2);

    QString file_;
    ExclusionArea& area_;
    ExcludeMask& mask_;
    QImage snapshot_;
};

} // namespace sentrova
