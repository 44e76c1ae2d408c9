#pragma once
#include "zentrafix/core/commands.h"

#include <QWidget>

class QLayout;
class QPushButton;

namespace zentrafix {

// What the listing windows share: a child window that closes for good, the controls along
// the top and the rows below taking the rest; on activation it registers its name and
// maximises itself before its own steps.
class ListingWindow : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    void Form_Activate() override;

protected:
    // `name` is the window's, `registered` what it puts into FORMULARIO_ACTIVO.
    ListingWindow(const QString& name, const QString& registered, const QString& title, QWidget* parent);

    // Lays the window out: `controls` above, `rows` below; `below` (optional) under the rows.
    void setRows(QLayout* controls, QWidget* rows, QWidget* below = nullptr);

    // A command button of the window, named as the window's code reaches it.
    QPushButton* commandButton(const QString& name, const QString& caption, const QString& tip);

    // The window's own activation steps.
    virtual void activated() {}

private:
    QString registered_;
};

} // namespace zentrafix
