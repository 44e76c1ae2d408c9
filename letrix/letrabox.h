#pragma once
#include "platform/automation/user_control.h"

#include <QPixmap>
#include <QWidget>

namespace letrix {

// The NIF control: a host sets DNI, calls Calcular and reads Nif. It shows only its picture
// and always keeps the size of it, 480 by 480 twips.
class Letrabox : public QWidget, public automation::UserControl {
    Q_OBJECT
    Q_CLASSINFO("dispid:Nif", "0x68030002")
    Q_CLASSINFO("dispid:DNI", "0x68030001")
    Q_CLASSINFO("dispid:Calcular", "0x60030003")
    Q_CLASSINFO("dispid:Version", "0x68030000")
    Q_CLASSINFO("dispid:Acerca", "-552")
    Q_PROPERTY(QString Nif READ Nif WRITE setNif)
    Q_PROPERTY(qint32 DNI READ DNI WRITE setDNI)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    explicit Letrabox(QWidget* parent = nullptr);

    QString Nif() const { return nif_; }
    // Any value given is discarded: the NIF only comes from Calcular.
    void setNif(const QString& value);
    qint32 DNI() const { return dni_; }
    void setDNI(qint32 value);
    QString Version() const { return version_; }
    // Accepted and ignored: the version only comes from the start values or the saved ones.
    void setVersion(const QString& value);

    // Stores the NIF of DNI in Nif; returns the empty string (hosts read Nif).
    Q_INVOKABLE QString Calcular();
    // Shows the about box modally.
    Q_INVOKABLE void Acerca();

    void InitProperties() override;
    void ReadProperties(const automation::PropertyBag& bag) override;
    void WriteProperties(automation::PropertyBag& bag) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString nif_;
    qint32 dni_ = 0;
    QString version_;
    QPixmap picture_;
};

} // namespace letrix
