// Step 1 of the classroom wizard: the pupil card and the list of pupils.
#include "teachers/classroom/frm_assist.h"

#include "teachers/classroom/class_save.h"
#include "teachers/classroom/pupil_card.h"

#include "platform/forms/messages.h"
#include "platform/forms/twips.h"
#include "platform/runtime/val.h"
#include "teachers/core/text_checks.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace teachers::classroom {

namespace {
// Returns an empty string for a cell that has no item, so callers can compare cells without
// checking for null.
QString cellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}
} // namespace

// Checks the card in a fixed order: both names present, both names at most 40 characters and
// passing the pipe check, then the birth date, then the email at most 60 characters and passing
// the pipe check. The first check that fails ends it with false, and true comes back only when
// every check passes.
bool frmAssist::cardAccepted()
{
    if (TxtNom->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You forgot to mention this pupil's last name !"), forms::vbExclamation,
                      QStringLiteral("Last name missing"), this);
        TxtNom->setFocus();
        return false;
    }
    if (TxtPrenom->text().isEmpty()) {
        forms::MsgBox(QStringLiteral("You forgot to mention this pupil's first name !"), forms::vbExclamation,
                      QStringLiteral("First name missing"), this);
        TxtPrenom->setFocus();
        return false;
    }
    if (!CheckMaxLength(TxtNom, 40, QString(), QStringLiteral(" last name"))
        || !CheckPipeChar(TxtNom, QStringLiteral("a last name !"))
        || !CheckMaxLength(TxtPrenom, 40, QString(), QStringLiteral(" first name"))
        || !CheckPipeChar(TxtPrenom, QStringLiteral("a first name !")))
        return false;
    // The result carries the message, its title, whether to beep, and which part of the field to
    // select so the faulty part is highlighted.
    const BirthDateCheck birth = checkBirthDate(TxtBirth->text());
    if (!birth.ok) {
        if (birth.beep)
            QApplication::beep();
        forms::MsgBox(birth.prompt, forms::vbExclamation, birth.title, this);
        TxtBirth->setFocus();
        TxtBirth->setSelection(birth.selectionStart, birth.selectionLength);
        return false;
    }
    return CheckMaxLength(TxtEmail, 60, QStringLiteral("n"), QStringLiteral(" email address"))
        && CheckPipeChar(TxtEmail, QStringLiteral("an email address !"));
}

// The grid columns in order: last name, first name, birth date in its shown form, email, and "1"
// when OptionSex 0 is checked or else "0".
QStringList frmAssist::cardCells() const
{
    return {TxtNom->text(), TxtPrenom->text(), birthDateShown(TxtBirth->text()), TxtEmail->text(),
            OptionSex.at(0)->isChecked() ? QStringLiteral("1") : QStringLiteral("0")};
}

// Compares the card's names with every row through samePupil. A skipRow of -1 checks all rows, and
// a row index leaves out the row being edited so that it cannot match itself.
bool frmAssist::duplicateOf(int skipRow) const
{
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r)
        if (r != skipRow
            && samePupil(TxtNom->text(), TxtPrenom->text(), cellText(MSFlexGrid1, r, 0), cellText(MSFlexGrid1, r, 1)))
            return true;
    return false;
}

// Puts new items in all five cells; value() gives an empty string for any missing entry in cells,
// so a short list blanks the remaining cells.
void frmAssist::setRow(int row, const QStringList& cells)
{
    for (int c = 0; c < 5; ++c)
        MSFlexGrid1->setItem(row, c, new QTableWidgetItem(cells.value(c)));
    fitGridColumns();
}

void frmAssist::fitGridColumns()
{
    // At least the design's widths; wider where a title or a value needs it (the grid scrolls).
    static const int widths[] = {1500, 1400, 900, 5930, 1000};
    const QHeaderView* header = MSFlexGrid1->horizontalHeader();
    const QAbstractItemView* view = MSFlexGrid1;
    // Sizes are in pixels; for example, 1500 twips for column 0 are converted by twipsToPixels
    // before being compared with the two size hints.
    for (int c = 0; c < 5; ++c)
        MSFlexGrid1->setColumnWidth(
            c, std::max({forms::twipsToPixels(widths[c]), header->sectionSizeHint(c), view->sizeHintForColumn(c)}));
}

void frmAssist::appendRow(const QStringList& cells)
{
    const int row = MSFlexGrid1->rowCount();
    MSFlexGrid1->insertRow(row);
    setRow(row, cells);
}

void frmAssist::clearCard()
{
    TxtPrenom->clear();
    TxtNom->clear();
    TxtBirth->clear();
    TxtEmail->clear();
}

// Turning the highlight off also clears any selection, so no stale row stays highlighted in an
// empty or locked grid.
void frmAssist::setHighlight(bool on)
{
    MSFlexGrid1->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (!on)
        MSFlexGrid1->clearSelection();
}

// Returns the card to adding mode after an add, an edit or a refused duplicate. It re-enables the
// grid, Modify and Delete, which CmdModif_Click disabled, and selects and focuses option 0.
void frmAssist::commonEnding()
{
    CmdAdd->setText(QStringLiteral("&Add to list"));
    rewriteCounters();
    CmdModif->setEnabled(true);
    CmdSuppr->setEnabled(true);
    MSFlexGrid1->setEnabled(true);
    OptionSex[0]->setChecked(true);
    OptionSex[0]->setFocus();
}

// The caption of CmdAdd selects what it does: "&Add to list" appends a new pupil, and "&Apply
// changes", set by CmdModif_Click, rewrites the current row.
void frmAssist::CmdAdd_Click()
{
    if (!cardAccepted())
        return;
    const QStringList cells = cardCells();
    // The colour stands for the chosen sex, and CmdModif_Click reads it back to set the option.
    const unsigned color = OptionSex[0]->isChecked() ? kBoyColor : kGirlColor;
    if (CmdAdd->text() == QLatin1String("&Add to list")) {
        if (duplicateOf(-1)) {
            forms::MsgBox(
                QStringLiteral("You can't have 2 pupils having the same first and last names in the same classroom. "
                               "Human clones are ethically forbidden."),
                forms::vbExclamation, QStringLiteral("Beware !"), this);
            // The card is not cleared, so the names can be corrected and added again.
            commonEnding();
            return;
        }
        appendRow(cells);
        const int row = MSFlexGrid1->rowCount() - 1;
        setHighlight(true);
        MSFlexGrid1->setCurrentCell(row, 0);
        MSFlexGrid1->selectRow(row);
        MSFlexGrid1->scrollToItem(MSFlexGrid1->item(row, 0), QAbstractItemView::PositionAtTop);

        // The new button takes the index one above the highest in use. Its tag is the display name
        // with " A" added, and the ListTables entry pairs that tag with the index.
        const int index = BtnEleveUBound() + 1;
        PlanButton* b = newPupilButton(index);
        b->setBackColor(color);
        b->setText(TxtNom->text());
        b->setToolTip(displayName(TxtNom->text(), TxtPrenom->text()));
        b->Tag = b->toolTip() + QStringLiteral(" A");
        park(b);
        ListTables.emplace_back(b->Tag, index);
        clearCard();
        commonEnding();
        return;
    }

    // The grid stays disabled while editing, so this is still the row that CmdModif_Click loaded.
    const int r = MSFlexGrid1->currentRow();
    const QString oldLast = cellText(MSFlexGrid1, r, 0);
    const QString oldFirst = cellText(MSFlexGrid1, r, 1);
    // The stored birth date is converted back to its typed form and the sex cell is read with Val,
    // so each field is compared in the same form as the card.
    if (TxtNom->text() == oldLast && TxtPrenom->text() == oldFirst
        && TxtBirth->text() == birthDateTyped(cellText(MSFlexGrid1, r, 2))
        && TxtEmail->text() == cellText(MSFlexGrid1, r, 3)
        && (OptionSex[0]->isChecked() ? 1 : 0) == int(runtime::Val(cellText(MSFlexGrid1, r, 4)))) {
        forms::MsgBox(QStringLiteral("All these data were already existing."), forms::vbInformation,
                      QStringLiteral("No changes made"), this);
        clearCard();
        commonEnding();
        return;
    }
    if (duplicateOf(r)) {
        forms::MsgBox(
            QStringLiteral("You can't have 2 pupils having the same first and last names in the same classroom.\n"
                           "Human clones are ethically forbidden."),
            forms::vbExclamation, QStringLiteral("Beware !"), this);
        // Returns without commonEnding, so the card stays in apply mode for a correction.
        return;
    }
    // The button is found by the old names, which the row still holds until setRow runs below.
    if (const int index = buttonOf(displayName(oldLast, oldFirst))) {
        PlanButton* b = BtnEleve[index];
        b->setText(TxtNom->text());
        b->setToolTip(displayName(TxtNom->text(), TxtPrenom->text()));
        b->setBackColor(color);
        // A tag that storedPupilId accepts stays the same and is queued in ListModif only once.
        // Any other tag is rebuilt from the new names, and its ListTables entry is updated as
        // well, so the two still match.
        if (storedPupilId(b->Tag)) {
            if (!ListModif.contains(b->Tag))
                ListModif << b->Tag;
        } else {
            for (auto& [tag, unplaced] : ListTables)
                if (tag == b->Tag) {
                    b->Tag = b->toolTip() + QStringLiteral(" A");
                    tag = b->Tag;
                    break;
                }
        }
    }
    setRow(r, cells);
    setHighlight(true);
    clearCard();
    commonEnding();
}

// Does nothing when no row is current (-1). Otherwise it locks the grid, Modify and Delete until
// commonEnding, so the edited row cannot change underneath.
void frmAssist::CmdModif_Click()
{
    const int r = MSFlexGrid1->currentRow();
    if (r < 0)
        return;
    MSFlexGrid1->setEnabled(false);
    CmdModif->setEnabled(false);
    CmdSuppr->setEnabled(false);
    CmdAdd->setText(QStringLiteral("&Apply changes"));
    CmdAdd->setEnabled(true);
    TxtPrenom->setText(cellText(MSFlexGrid1, r, 1));
    TxtNom->setText(cellText(MSFlexGrid1, r, 0));
    TxtBirth->setText(birthDateTyped(cellText(MSFlexGrid1, r, 2)));
    TxtEmail->setText(cellText(MSFlexGrid1, r, 3));
    // A button whose colour is neither kBoyColor nor kGirlColor leaves both options as they were.
    if (const int index = buttonOf(displayName(TxtNom->text(), TxtPrenom->text()))) {
        const unsigned color = BtnEleve[index]->BackColor();
        if (color == kBoyColor || color == kGirlColor) {
            QRadioButton* option = OptionSex[color == kBoyColor ? 0 : 1];
            option->setChecked(true);
            option->setFocus();
        }
    }
}

void frmAssist::CmdSuppr_Click()
{
    const int r = MSFlexGrid1->currentRow();
    if (r < 0)
        return;
    const QString last = cellText(MSFlexGrid1, r, 0);
    const QString first = cellText(MSFlexGrid1, r, 1);
    const int answer = forms::MsgBox(
        QStringLiteral("Deleting") + QLatin1Char(' ') + first + QLatin1Char(' ') + last
            + QStringLiteral(
                " from the class will cascade delete his (her) grades when you save !\nDo you wish to continue ?"),
        forms::vbYesNoCancel + forms::vbExclamation, QStringLiteral("Beware !"), this);
    // No and Cancel both leave everything unchanged.
    if (answer != forms::vbYes)
        return;
    if (const int index = buttonOf(displayName(last, first))) {
        PlanButton* b = BtnEleve[index];
        // A tag that storedPupilId accepts moves from ListModif to ListSuppr, so the save deletes
        // that pupil instead of updating them. The button leaves BtnEleve before deleteLater, so
        // buttonOf can no longer find it.
        if (storedPupilId(b->Tag)) {
            ListModif.removeOne(b->Tag);
            ListSuppr << b->Tag;
        }
        for (auto it = ListTables.begin(); it != ListTables.end(); ++it)
            if (it->first == b->Tag) {
                ListTables.erase(it);
                break;
            }
        BtnEleve.erase(index);
        b->hide();
        b->deleteLater();
    }
    if (MSFlexGrid1->rowCount() > 1) {
        MSFlexGrid1->removeRow(r);
        setHighlight(true);
    } else {
        // The last row is removed by emptying the grid. Modify and Delete are disabled because no
        // row is left for them.
        setHighlight(false);
        MSFlexGrid1->setRowCount(0);
        CmdSuppr->setEnabled(false);
        CmdModif->setEnabled(false);
    }
    rewriteCounters();
}

// In the card fields that this filter watches, Down and Up move focus through last name, first
// name, birth date and email in that order. At either end, and for any other key, the event passes
// on to QDialog.
bool frmAssist::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    QLineEdit* const order[] = {TxtNom, TxtPrenom, TxtBirth, TxtEmail};
    for (int i = 0; i < 4; ++i) {
        if (watched != order[i])
            continue;
        if (key == Qt::Key_Down && i < 3) {
            order[i + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Up && i > 0) {
            order[i - 1]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace teachers::classroom
