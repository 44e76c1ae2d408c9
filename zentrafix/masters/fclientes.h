#pragma once
#include "zentrafix/masters/master_file.h"

namespace zentrafix {

// "Fichero de Clientes": the client file.
class FCLIENTES : public MasterFile {
    Q_OBJECT
public:
    explicit FCLIENTES(QWidget* parent = nullptr);

protected:
    void fillLists() override;
};

// "Fichero de Proveedores": the supplier file.
class FPROVEEDORES : public MasterFile {
    Q_OBJECT
public:
    explicit FPROVEEDORES(QWidget* parent = nullptr);
};

} // namespace zentrafix
