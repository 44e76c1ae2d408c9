#include "platform/forms/data_control.h"
#include "platform/forms/binding.h"

namespace forms {

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() = default;

void DataControl::setSource(std::function<db::Recordset()> open)
{
    open_ = std::move(open);
    refresh();
}

void DataControl::refresh()
{
    if (!open_)
        return;
    // Typed text goes into the row before the rows are read again.
    if (binding_)
        binding_->store();
    setRecordset(open_());
}

void DataControl::setRecordset(const db::Recordset& recordset)
{
    if (binding_)
        binding_->setRecordset(recordset);
    recordset_ = recordset;
    emit recordsetChanged();
}

Binding& DataControl::binding()
{
    if (!binding_) {
        binding_ = new Binding(this);
        binding_->setRecordset(recordset_);
    }
    return *binding_;
}

} // namespace forms
