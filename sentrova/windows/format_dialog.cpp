/*
 * Lists the frame formats a device offers, one row per format in the order offered, and preselects
 * the current one. Accepting by OK or by a double click hands back the chosen row through
 * chosen().
 */
#include "sentrova/windows/format_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace sentrova {

FormatDialog::FormatDialog(const QList<video::FrameFormat>& formats, const video::FrameFormat& current, QWidget* parent)
    : QDialog(parent), formats_(formats)
{
    setWindowTitle(QStringLiteral("Video Format"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Frame size, pixel format and rate:"), this));
    List1 = new QListWidget(this);
    for (const video::FrameFormat& f : formats_)
        List1->addItem(f.text());
    // When the current format is not among those offered, indexOf gives -1 and no row is selected.
    List1->setCurrentRow(int(formats_.indexOf(current)));
    layout->addWidget(List1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(List1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

video::FrameFormat FormatDialog::chosen() const
{
    const int row = List1->currentRow();
    // With no row selected, a default format is returned; the caller ignores any format whose size
    // is empty.
    return row >= 0 && row < formats_.size() ? formats_.at(row) : video::FrameFormat{};
}

} // namespace sentrova
