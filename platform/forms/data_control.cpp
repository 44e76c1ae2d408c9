#include "platform/forms/data_control.h"
#include "platform/forms/binding.h"

namespace forms {

DataControl::DataControl(QObject* parent) : QObject(parent) {}

DataControl::~DataControl() = default;

void DataControl::setSource(std::function<db::Recordset()> open)
{
    open_ = std::move(open);
    // Whoever already asked for the set (a box, a grid, a list) follows the new source at once.
    if (asked_ || recordset_.isOpen() || binding_) {
        pending_ = false;
        refresh();
    } else {
        pending_ = true;
    }
}

void DataControl::openPending() const
{
    if (!pending_)
        return;
    recordset_ = open_();
    pending_ = false;
    if (binding_)
        binding_->setRecordset(recordset_);
}

db::Recordset DataControl::recordset() const
{
    asked_ = true;
    openPending();
    return recordset_;
}

void DataControl::refresh()
{
    if (!open_ || pending_)
        return;
    // Typed text goes into the row before the rows are read again.
    if (binding_)
        binding_->store();
    setRecordset(open_());
}

void DataControl::setRecordset(const db::Recordset& recordset)
{
    pending_ = false;
    if (binding_)
        binding_->setRecordset(recordset);
    recordset_ = recordset;
    emit recordsetChanged();
}

Binding& DataControl::binding()
{
    if (!binding_) {
        binding_ = new Binding(this);
        binding_->setRecordset(recordset());
    }
    return *binding_;
}

} // namespace forms
