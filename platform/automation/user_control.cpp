/*
 * UserControl's handlers do nothing by default, so a control overrides only what it needs;
 * ambient() and PropertyChanged reach the host through site_, which HostedControl sets, and fall
 * back to default values or to silence when no host holds the control.
 */
#include "platform/automation/user_control.h"

#include "platform/automation/hosted_control.h"

namespace automation {

UserControl::~UserControl() = default;

void UserControl::InitProperties() {}

void UserControl::ReadProperties(const PropertyBag&) {}

void UserControl::WriteProperties(PropertyBag&) {}

void UserControl::AmbientChanged(const QString&) {}

Ambient UserControl::ambient() const { return site_ ? site_->ambient() : Ambient{}; }

void UserControl::PropertyChanged(const QString& name)
{
    if (site_)
        site_->notifyPropertyChanged(name);
}

} // namespace automation
