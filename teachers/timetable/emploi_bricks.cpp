// The lesson bricks of the main window and the highlights of a class.
#include "platform/forms/bound_combo.h"
#include "teachers/core/controls.h"
#include "teachers/timetable/emploi_form.h"
#include "teachers/timetable/week_geometry.h"

namespace teachers {

int EmploiForm::lastBrique() const { return Brique.rbegin()->first; }

int EmploiForm::lastBriqueCol() const { return BriqueCol.rbegin()->first; }

int EmploiForm::loadBrique()
{
    // A new element takes the index of the array's count, as the old loader did; after a
    // gap that index may be taken, so the next free one above the last is used then.
    int index = int(Brique.size());
    if (Brique.count(index))
        index = lastBrique() + 1;
    const Label* tpl = Brique[0];
    auto* brick = new Label(Picture1);
    brick->setObjectName(QStringLiteral("Brique"));
    brick->setBackColor(tpl->backColor());
    brick->setForeColor(tpl->foreColor());
    brick->setBackOpaque(true);
    brick->setSingleBorder(true);
    brick->setAlignment(tpl->alignment());
    brick->setFont(tpl->font());
    brick->setMouseTracking(true);
    setTwipsGeometry(brick, leftTwips(tpl), topTwips(tpl), widthTwips(tpl), heightTwips(tpl));
    brick->hide();
    Brique[index] = brick;
    connect(brick, &Label::mouseMoved, this, [this, index] { Brique_MouseMove(index); });
    return index;
}

void EmploiForm::unloadBriques()
{
    for (auto it = Brique.begin(); it != Brique.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = Brique.erase(it);
    }
}

void EmploiForm::Brique_MouseMove(int index)
{
    ClearHighlight();
    auto it = Brique.find(index);
    if (it != Brique.end())
        HighlightClass(it->second);
}

Label* EmploiForm::newHighlight(Label* brick)
{
    const Label* tpl = BriqueCol[0];
    const int index = lastBriqueCol() + 1;
    auto* highlight = new Label(Picture1);
    highlight->setObjectName(QStringLiteral("BriqueCol"));
    highlight->setBackColor(tpl->backColor());
    highlight->setForeColor(tpl->foreColor());
    highlight->setBackOpaque(true);
    highlight->setSingleBorder(true);
    highlight->setAlignment(tpl->alignment());
    highlight->setFont(tpl->font());
    highlight->setCursor(tpl->cursor());
    highlight->setText(brick->text());
    highlight->setToolTip(brick->toolTip());
    setTwipsGeometry(highlight, leftTwips(brick), topTwips(brick), 0, heightTwips(brick));
    highlight->hide();
    highlight->raise();
    BriqueCol[index] = highlight;
    connect(highlight, &Label::clicked, this, [this, index] { BriqueCol_Click(index); });
    return highlight;
}

void EmploiForm::HighlightClass(Label* brick)
{
    if (lastBrique() == 0)
        return;
    const QString wanted = brick->text().trimmed().toLower();
    for (auto& [i, b] : Brique)
        if (i > 0 && b->text().trimmed().toLower() == wanted)
            newHighlight(b);
    for (auto& [j, highlight] : BriqueCol) {
        if (j == 0)
            continue;
        highlight->show();
        // A strip that grows over the brick.
        for (int width = 0; width <= week::kHighlightWidth; width += week::kHighlightWidth / 5)
            setTwipsGeometry(highlight, leftTwips(highlight), topTwips(highlight), width, heightTwips(highlight));
    }
}

void EmploiForm::ClearHighlight()
{
    for (auto it = BriqueCol.begin(); it != BriqueCol.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = BriqueCol.erase(it);
    }
}

void EmploiForm::BriqueCol_Click(int index)
{
    auto it = BriqueCol.find(index);
    if (it == BriqueCol.end())
        return;
    DBCombo2->setBoundValue(it->second->text());
}

void EmploiForm::HLabel_MouseMove(int index)
{
    auto it = HLabel.find(index);
    if (it != HLabel.end() && it->second->foreColor() == vbColor(0xFF0000))
        ClearHighlight();
}

} // namespace teachers
