#pragma once
#include "zentrafix/core/program.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

namespace zentrafix_test {

// What the fake windows were asked to do, as "window.procedure", across their instances.
inline QStringList& routedCalls()
{
    static QStringList calls;
    return calls;
}

// A child window that offers every procedure of the routing table, records each call and,
// when `registers` is set, registers its name on activation as the real windows do. The
// document editors' buttons are there for the guards.
class FakeWindow : public QWidget {
    Q_OBJECT
public:
    FakeWindow(const QString& name, const QString& registeredName, int* made = nullptr)
        : registered_(registeredName)
    {
        setObjectName(name);
        setWindowTitle(name);
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
        for (const char* button : {"command3d6", "Command3D8", "Command3d9", "Command1"}) {
            auto* b = new QPushButton(QString::fromLatin1(button), this);
            b->setObjectName(QString::fromLatin1(button));
            layout->addWidget(b);
        }
        if (made)
            ++*made;
    }

    QPushButton* button(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name)); }
    QLineEdit* box = nullptr;

public slots:
    void Form_Activate()
    {
        if (!registered_.isEmpty())
            zentrafix::Program::instance().FORMULARIO_ACTIVO = registered_;
    }

#define FAKE_PROCEDURE(p) \
    void p() { routedCalls() << objectName() + QStringLiteral("." #p); }
    FAKE_PROCEDURE(INSERTE)
    FAKE_PROCEDURE(GRABA_ARTICULO)
    FAKE_PROCEDURE(EDITA_ARTICULO)
    FAKE_PROCEDURE(BORRA_ARTICULOS)
    FAKE_PROCEDURE(ayuda_proveedor)
    FAKE_PROCEDURE(NUEVA)
    FAKE_PROCEDURE(GRABA)
    FAKE_PROCEDURE(EDITA)
    FAKE_PROCEDURE(borra)
    FAKE_PROCEDURE(BUSCAS)
    FAKE_PROCEDURE(IMPRIME)
    FAKE_PROCEDURE(bc)
    FAKE_PROCEDURE(sale)
    FAKE_PROCEDURE(busca)
    FAKE_PROCEDURE(genera)
    FAKE_PROCEDURE(genera_p)
    FAKE_PROCEDURE(busca_p)
    FAKE_PROCEDURE(IMPRIME_P)
    FAKE_PROCEDURE(genera_historial_video)
    FAKE_PROCEDURE(BUCACLIENTES)
    FAKE_PROCEDURE(imprime_historial)
    FAKE_PROCEDURE(nueva_factura)
    FAKE_PROCEDURE(GRABA_FACTURA)
    FAKE_PROCEDURE(edita_factura)
    FAKE_PROCEDURE(ANULA_FACTURA)
    FAKE_PROCEDURE(BORRA_FACTURA)
    FAKE_PROCEDURE(inserta_apunte)
    FAKE_PROCEDURE(imprime_caja)
    FAKE_PROCEDURE(pago)
    FAKE_PROCEDURE(localiza)
#undef FAKE_PROCEDURE

private:
    QString registered_;
};

} // namespace zentrafix_test
