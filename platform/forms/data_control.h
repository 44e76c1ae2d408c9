#pragma once
#include "platform/db/recordset.h"

#include <QObject>
#include <functional>

namespace forms {

class Binding;

// The data control of a window: the record set its boxes and grids show. The window
// replaces the set by filtered and sorted copies, and refresh() reads its source again
// (dropping any filter). Bindings and grid models attached to it follow the replacement.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // How to open the rows afresh, such as db.openRecordset("CLIENTES"); opened at once.
    void setSource(std::function<db::Recordset()> open);
    void refresh();

    db::Recordset recordset() const { return recordset_; }
    void setRecordset(const db::Recordset& recordset);

    // The boxes bound to this control's record set.
    Binding& binding();

signals:
    void recordsetChanged();

private:
    std::function<db::Recordset()> open_;
    db::Recordset recordset_;
    Binding* binding_ = nullptr;
};

} // namespace forms
