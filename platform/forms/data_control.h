#pragma once
#include "platform/db/recordset.h"

#include <QObject>
#include <functional>

namespace forms {

class Binding;

// The data control of a window: the record set its boxes and grids show. The window
// replaces the set by filtered and sorted copies, and refresh() reads its source again
// (dropping any filter). Bindings and grid models attached to it follow the replacement.
// The source is opened when the set is first asked for (binding boxes or attaching a grid
// asks), not before: a window that narrows the set before that opens only the narrowed one.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // How to open the rows afresh, such as db.openRecordset("CLIENTES").
    void setSource(std::function<db::Recordset()> open);
    void refresh(); // reads the source again, once; nothing while nobody has asked for the set

    db::Recordset recordset() const;
    void setRecordset(const db::Recordset& recordset);

    // The boxes bound to this control's record set.
    Binding& binding();

signals:
    void recordsetChanged();

private:
    void openPending() const;

    std::function<db::Recordset()> open_;
    mutable bool pending_ = false; // a source set and not opened yet
    mutable bool asked_ = false;   // somebody has asked for the set
    mutable db::Recordset recordset_;
    Binding* binding_ = nullptr;
};

} // namespace forms
