// The lesson bricks of the main window and the highlights of a class, drawn from the grid.
#include "platform/forms/bound_combo.h"
#include "teachers/timetable/brick_labels.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/week_geometry.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/controls.h"

namespace teachers {

void EmploiForm::drawBrique(int index)
{
    const week::LessonBrick* lesson = grid_->lesson(index);
    // A number the grid has no lesson for draws nothing.
    if (!lesson)
        return;
    auto* brick = newLessonBrick(Brique[0], Picture1, *lesson);
    Brique[index] = brick;
    // The index is captured by value, so each brick tells the grid its own lesson number when the
    // mouse moves over it.
    connect(brick, &Label::mouseMoved, this, [this, index] { Brique_MouseMove(index); });
}

void EmploiForm::eraseBrique(int index)
{
    const auto it = Brique.find(index);
    // Key 0 is the hidden template and is never erased; unknown numbers are ignored.
    if (index == 0 || it == Brique.end())
        return;
    it->second->hide();
    it->second->deleteLater();
    Brique.erase(it);
}

void EmploiForm::Brique_MouseMove(int index) { grid_->select(index); }

void EmploiForm::drawHighlights()
{
    // Every earlier highlight except the template at key 0 goes before the new selection is drawn.
    for (auto it = BriqueCol.begin(); it != BriqueCol.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = BriqueCol.erase(it);
    }

    const Label* tpl = BriqueCol[0];
    for (const int brickIndex : grid_->selection()) {
        const Label* brick = Brique.at(brickIndex);
        // Keys continue from the largest one, so after the clearing above the first highlight gets
        // 1, the next 2, and so on.
        const int index = BriqueCol.rbegin()->first + 1;
        auto* highlight = tpl->copyLook(Picture1);
        highlight->setText(brick->text());
        highlight->setToolTip(brick->toolTip());
        setTwipsGeometry(highlight, leftTwips(brick), topTwips(brick), 0, heightTwips(brick));
        highlight->raise();
        BriqueCol[index] = highlight;
        connect(highlight, &Label::clicked, this, [this, index] { BriqueCol_Click(index); });
    }
    for (auto& [j, highlight] : BriqueCol) {
        if (j == 0)
            continue;
        // Shown first, then widened from zero in steps of a fifth of kHighlightWidth.
        highlight->show();
        // A strip that grows over the brick.
        for (int width = 0; width <= week::kHighlightWidth; width += week::kHighlightWidth / 5)
            setTwipsGeometry(highlight, leftTwips(highlight), topTwips(highlight), width, heightTwips(highlight));
    }
}

void EmploiForm::ClearHighlight() { grid_->clearSelection(); }

void EmploiForm::BriqueCol_Click(int index)
{
    auto it = BriqueCol.find(index);
    if (it == BriqueCol.end())
        return;
    // Puts the highlighted lesson's caption into the class list as its value.
    DBCombo2->setBoundValue(it->second->text());
}

void EmploiForm::HLabel_MouseMove(int index)
{
    auto it = HLabel.find(index);
    // Only the hour caption that RefreshClock painted in the current-hour colour clears the
    // selection.
    if (it != HLabel.end() && it->second->foreColor() == vbColor(0xFF0000))
        ClearHighlight();
}

} // namespace teachers
