#pragma once
#include "platform/db/value.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace teachers {

// What the old data control held for a list: a database, a record source (a SELECT with
// its bound values) and, after Refresh, the rows' values of one field.
class DataControl {
public:
    QString DatabaseName;
    QString RecordSource;
    db::ValueList Parameters;

    // Reads the rows again; throws db::Error.
    void Refresh(const QString& listField);
    const QStringList& rows() const { return rows_; }
    int RecordCount() const { return int(rows_.size()); }
    void clear() { rows_.clear(); }

private:
    QStringList rows_;
};

// A drop-down list of names from a data control. Its text is the chosen name or empty;
// Change is raised whenever the text changes, by the user or by setText.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    QString Tag;

    QString text() const { return text_; }
    // Chooses the entry of that name (letter case aside); a name that is not listed leaves
    // no entry chosen and the text empty.
    void setText(const QString& name);
    // Fills the list again, keeping the chosen name when it is still there.
    void setList(const QStringList& names);
    QStringList list() const;

signals:
    void Change();

private:
    void indexChanged(int index);
    QString text_;
};

} // namespace teachers
