/*
 * Builds a dialog with one horizontal slider for each control the frame source offers, each set to
 * that control's range and current value. Moving a slider sends the new value straight to the
 * source under the control's name.
 */
#include "sentrova/windows/source_dialog.h"

#include "platform/video/frame_source.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace sentrova {

SourceDialog::SourceDialog(video::FrameSource& source, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Video Source"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(source.description(), this));
    auto* form = new QFormLayout;
    // The QPointer becomes null if the source object is destroyed while the dialog is still open,
    // so each slider's lambda checks it before calling setControl.
    QPointer<video::FrameSource> device(&source);
    for (const video::SourceControl& c : source.controls()) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(c.name);
        slider->setRange(c.minimum, c.maximum);
        slider->setValue(c.value);
        const QString name = c.name;
        connect(slider, &QSlider::valueChanged, this, [device, name](int v) {
            if (device)
                device->setControl(name, v);
        });
        form->addRow(c.name, slider);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button emits rejected, which is routed to accept, so closing gives an accepted
    // result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace sentrova
