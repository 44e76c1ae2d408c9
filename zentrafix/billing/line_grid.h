#pragma once
#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/editor_profile.h"

#include "platform/db/recordset.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <vector>

namespace zentrafix {

// The lines of one document in LINEAS2, those under the editor's key, as the grid shows
// and edits them. A cell typed is stored into its row at once; while new lines are taken a
// blank row at the end becomes a new line of the key when something is typed into it.
// Amounts and numbers are read with the regional settings; a text that is no number, or an
// amount that would take the line's total or the document's out of range, is refused and
// the cell keeps its value. Refusals and failures are reported by `refused`, for the
// window to show.
class LineGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LineGridModel(const EditorProfile& profile, QObject* parent);

    // Shows the lines of `key` (0: none), read afresh.
    void open(qint64 key);
    void reload() { open(key_); }
    qint64 key() const { return key_; }

    // A blank row at the end takes new lines (the grid is enabled).
    void setAddingRows(bool on);
    bool addingRows() const { return adding_; }

    int lineCount() const { return int(lines_.size()); }
    const std::vector<EditedLine>& lines() const { return lines_; }
    // The line of a row; a blank line for the row that takes new lines.
    EditedLine line(int row) const;
    // Stores a line into its row (the blank row: as a new line of the key). False, after
    // reporting why, when it could not be stored.
    bool storeLine(int row, const EditedLine& line);
    // Deletes the line of a row. False, after reporting why, when it could not be deleted.
    bool removeLine(int row);

    const EditorProfile& profile() const { return profile_; }

    // The rates, discount, surcharge and carriage the document's total is checked with
    // when a cell is typed; without them, those of TotalsInput{} for the editor's kind.
    void setTerms(std::function<TotalsInput()> terms) { terms_ = std::move(terms); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A typed cell refused or a failure of LINEAS2, in words for the user.
    void refused(const QString& message) const;

private:
    QString displayText(const EditedLine& line, const LineColumn& column, bool forEditing) const;
    bool readCell(EditedLine& line, const LineColumn& column, const QString& text) const;

    const EditorProfile& profile_;
    qint64 key_ = 0;
    bool adding_ = false;
    db::Recordset rows_;            // LINEAS2 rows of the key, in the order they were added
    std::vector<EditedLine> lines_; // the same rows as read
    std::function<TotalsInput()> terms_;
};

// Draws the article button in the current cell of the code column and reports its click;
// text cells take no more characters than their field holds.
class LineGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LineGridDelegate(const EditorProfile& profile, QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QRect buttonRect(const QRect& cell);

signals:
    void buttonClicked(const QModelIndex& index);

private:
    bool hasButton(const QModelIndex& index) const;

    const EditorProfile& profile_;
    QTableView* view_;
};

// The lines grid `list3`: Enter, typed in a cell or on a cell being edited, is reported
// after the cell is stored, and Delete (Supr) outside a cell being edited; other keys work
// as in any grid.
class LineGrid : public QTableView {
    Q_OBJECT
public:
    explicit LineGrid(QWidget* parent = nullptr);

signals:
    void enterPressed();
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace zentrafix
