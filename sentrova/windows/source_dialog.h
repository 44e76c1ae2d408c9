#pragma once
#include <QDialog>

namespace video {
class FrameSource;
}

namespace sentrova {

// "Video Source": the picture settings the device offers, each on a slider that takes
// effect as it moves.
class SourceDialog : public QDialog {
    Q_OBJECT
public:
    SourceDialog(video::FrameSource& source, QWidget* parent);
};

} // namespace sentrova
