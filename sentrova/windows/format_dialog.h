#pragma once
#include "platform/video/frame_source.h"

#include <QDialog>

class QListWidget;

namespace sentrova {

// "Video Format": the formats the device offers, the current one chosen.
class FormatDialog : public QDialog {
    Q_OBJECT
public:
    FormatDialog(const QList<video::FrameFormat>& formats, const video::FrameFormat& current, QWidget* parent);
    QListWidget* List1;
    video::FrameFormat chosen() const;

private:
    QList<video::FrameFormat> formats_;
};

} // namespace sentrova
