/*
 * Implements the NIF control as a widget that keeps three properties, DNI, Nif and Version, in
 * fields. Calcular fills nif_ from dni_. Persistence goes through a property bag under fixed
 * names, each with a default value. setDNI and setNif report changes through PropertyChanged,
 * which the hosting side can observe.
 */
#include "letrix/letrabox.h"

#include "letrix/acerca_de.h"
#include "letrix/identity.h"
#include "letrix/nif.h"
#include "platform/automation/property_bag.h"
#include "platform/forms/twips.h"

#include <QPainter>

namespace letrix {
namespace {

// Saved bags are read back by these names, and PropertyChanged reports them.
const QString kNifName = QStringLiteral("NIF");
const QString kDniName = QStringLiteral("DNI");
const QString kVersionName = QStringLiteral("Version");

} // namespace

Letrabox::Letrabox(QWidget* parent)
    : QWidget(parent), version_(QString::fromLatin1(kRelease)), picture_(QStringLiteral(":/letrix/letrabox.bmp"))
{
    // Whatever size a host gives it, the control stays the size of its picture.
    setFixedSize(forms::twipsToPixels(480, 480));
}

void Letrabox::setNif(const QString&)
{
    // The value given is dropped, yet NIF is still reported as changed.
    nif_.clear();
    PropertyChanged(kNifName);
}

void Letrabox::setDNI(qint32 value)
{
    dni_ = value;
    PropertyChanged(kDniName);
}

void Letrabox::setVersion(const QString&) {}

QString Letrabox::Calcular()
{
    // No PropertyChanged here: calculating marks nothing changed.
    nif_ = nifFromDni(dni_);
    return QString();
}

void Letrabox::Acerca()
{
    // Parented to the host's top window; exec blocks until Ok closes the box.
    AcercaDe box(window());
    box.exec();
}

void Letrabox::InitProperties()
{
    nif_.clear();
    dni_ = 0;
    version_ = QString::fromLatin1(kRelease);
}

void Letrabox::ReadProperties(const automation::PropertyBag& bag)
{
    nif_ = bag.ReadProperty(kNifName, QString()).toString();
    dni_ = bag.ReadProperty(kDniName, qint32(0)).toInt();
    version_ = bag.ReadProperty(kVersionName, QString::fromLatin1(kRelease)).toString();
}

void Letrabox::WriteProperties(automation::PropertyBag& bag)
{
    // Each value equal to its default is left out, so a fresh control saves an empty bag.
    bag.WriteProperty(kNifName, nif_, QString());
    bag.WriteProperty(kDniName, dni_, qint32(0));
    bag.WriteProperty(kVersionName, version_, QString::fromLatin1(kRelease));
}

void Letrabox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is stretched over the whole widget rectangle.
    painter.drawPixmap(rect(), picture_);
}

} // namespace letrix
