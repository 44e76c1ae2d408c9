#pragma once
#include <QString>

namespace automation {

class HostedControl;
class PropertyBag;

// What the host tells its controls. UserMode is false while a window is being designed and
// true when it runs; DisplayName is the name the host gives the control instance.
struct Ambient {
    bool UserMode = true;
    QString DisplayName;
};

// A control widget derives from QWidget and from this class to take part in hosting: the
// host calls the handlers below (a new placement, loading and saving its properties, a change
// of an ambient value), and the control tells the host that a persisted property changed.
class UserControl {
public:
    virtual ~UserControl();

    // A new instance is placed for the first time: set the initial values.
    virtual void InitProperties();
    // Read the saved properties, by their persisted names and with their defaults.
    virtual void ReadProperties(const PropertyBag& bag);
    // Write the properties, by their persisted names and with their defaults.
    virtual void WriteProperties(PropertyBag& bag);
    // An ambient value of the host changed ("UserMode", "DisplayName").
    virtual void AmbientChanged(const QString& name);

protected:
    // The host's ambient values; defaults (run time) when no host holds the control.
    Ambient ambient() const;
    // Marks the persisted property `name` as changed for the host.
    void PropertyChanged(const QString& name);

private:
    friend class HostedControl;
    HostedControl* site_ = nullptr;
};

} // namespace automation
