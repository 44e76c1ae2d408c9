#pragma once
#include "platform/automation/dispatch.h"
#include "platform/automation/property_bag.h"
#include "platform/automation/user_control.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace automation {

// The host's side of one control placed on one of its windows (its site). It creates the
// control through the registry as a child of `parent`, gives it the ambient values, starts
// it new or from saved properties, saves them, hears its property-changed notices, and calls
// its members through object(). Destroying the site destroys the control.
class HostedControl {
public:
    // Throws Error when the class is unknown, refused, cannot be created or is no control.
    HostedControl(const QString& progIdOrClassId, QWidget* parent, const Ambient& ambient = {});
    ~HostedControl();
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    QWidget* widget() const;
    const Dispatch& object() const { return object_; }

    // A new placement (the control sets its initial values) or one from saved properties.
    void InitNew();
    void Load(const PropertyBag& bag);
    // The control's properties as it writes them; clears the changed mark.
    PropertyBag Save();

    const Ambient& ambient() const { return ambient_; }
    void setUserMode(bool userMode);
    void setDisplayName(const QString& name);

    // Property-changed notices of the control, by persisted name.
    void onPropertyChanged(std::function<void(const QString& name)> handler);
    bool isDirty() const { return dirty_; }

    // Places and sizes the control in twips, as the old hosts did; the control may keep a
    // size of its own.
    void Move(int leftTwips, int topTwips, int widthTwips, int heightTwips);
    QSize sizeTwips() const;

private:
    friend class UserControl;
    void notifyPropertyChanged(const QString& name);
    UserControl* control() const;

    QPointer<QWidget> widget_;
    Dispatch object_;
    Ambient ambient_;
    bool dirty_ = false;
    std::function<void(const QString&)> onChanged_;
};

} // namespace automation
