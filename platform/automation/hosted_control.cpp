/*
 * Ties one created control to its host window. The constructor creates the widget through
 * createInstance and stores this site in the control's site_. Through site_ the control calls
 * notifyPropertyChanged, which sets the dirty mark and reaches the host's handler; Save clears the
 * mark. InitNew, Load, Save and the ambient setters forward to UserControl and do nothing for a
 * widget not derived from it.
 */
#include "platform/automation/hosted_control.h"

#include "platform/automation/creation.h"
#include "platform/automation/errors.h"
#include "platform/forms/twips.h"

#include <QWidget>

namespace automation {

HostedControl::HostedControl(const QString& progIdOrClassId, QWidget* parent, const Ambient& ambient)
    : ambient_(ambient)
{
    bool isControl = false;
    QObject* instance = createInstance(progIdOrClassId, parent, &isControl);
    auto* widget = qobject_cast<QWidget*>(instance);
    // A class not flagged as a control, or an instance that is no QWidget, is deleted before
    // throwing, so nothing is left under parent.
    if (!isControl || !widget) {
        delete instance;
        throw Error(E_INVALIDARG,
                    QStringLiteral("La clase %1 no es un control: créela con CreateObject.").arg(progIdOrClassId));
    }
    widget_ = widget;
    object_ = Dispatch(widget);
    if (UserControl* c = control())
        c->site_ = this;
}

HostedControl::~HostedControl()
{
    // site_ is cleared before the widget is deleted, so the control cannot call back into a site
    // that is being destroyed.
    if (UserControl* c = control())
        c->site_ = nullptr;
    // widget_ is a QPointer: if parent already deleted the widget it is null and this delete does
    // nothing.
    delete widget_.data();
}

QWidget* HostedControl::widget() const { return widget_.data(); }

UserControl* HostedControl::control() const { return dynamic_cast<UserControl*>(widget_.data()); }

void HostedControl::InitNew()
{
    if (UserControl* c = control())
        c->InitProperties();
}

void HostedControl::Load(const PropertyBag& bag)
{
    if (UserControl* c = control())
        c->ReadProperties(bag);
}

PropertyBag HostedControl::Save()
{
    PropertyBag bag;
    // Without a UserControl the bag stays empty, yet the dirty mark is still cleared.
    if (UserControl* c = control())
        c->WriteProperties(bag);
    dirty_ = false;
    return bag;
}

void HostedControl::setUserMode(bool userMode)
{
    // An unchanged value sends no AmbientChanged.
    if (ambient_.UserMode == userMode)
        return;
    ambient_.UserMode = userMode;
    if (UserControl* c = control())
        c->AmbientChanged(QStringLiteral("UserMode"));
}

void HostedControl::setDisplayName(const QString& name)
{
    if (ambient_.DisplayName == name)
        return;
    ambient_.DisplayName = name;
    if (UserControl* c = control())
        c->AmbientChanged(QStringLiteral("DisplayName"));
}

void HostedControl::onPropertyChanged(std::function<void(const QString&)> handler) { onChanged_ = std::move(handler); }

void HostedControl::notifyPropertyChanged(const QString& name)
{
    dirty_ = true;
    if (onChanged_)
        onChanged_(name);
}

void HostedControl::Move(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    if (QWidget* w = widget_.data())
        w->setGeometry(forms::twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
}

QSize HostedControl::sizeTwips() const
{
    const QWidget* w = widget_.data();
    // Width and height are read in pixels and converted with forms::pixelsToTwips; an empty QSize
    // once the widget is gone.
    return w ? QSize(forms::pixelsToTwips(w->width()), forms::pixelsToTwips(w->height())) : QSize();
}

} // namespace automation
