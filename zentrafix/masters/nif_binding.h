#pragma once
#include <QString>
#include <memory>
#include <optional>

class QLineEdit;
class QWidget;

namespace automation {
class HostedControl;
}

namespace zentrafix {

// The number a DNI box holds, as the NIF step reads it: the number the text begins with,
// blanks ignored, "." as the decimal point; except that dots between groups of three digits
// are thousands separators, so "12.345.678" is 12345678 and never 12.
double dniNumber(const QString& text);

// The NIF control DNI1 (Letrix.Letrabox), hosted invisible on a window and reached late
// bound through the component registry, and the binding sequence that the NIF dialog and the
// client, supplier and intake windows run on their DNI box.
class NifBinding {
public:
    static constexpr const char* kProgId = "Letrix.Letrabox";

    // Registers the control's library when needed and places the control on `host`. A control
    // that cannot be had leaves the binding without one: every sequence then does nothing.
    explicit NifBinding(QWidget* host, const QString& progId = QString::fromLatin1(kProgId));
    ~NifBinding();
    NifBinding(const NifBinding&) = delete;
    NifBinding& operator=(const NifBinding&) = delete;

    bool hasControl() const { return dni1_ != nullptr; }
    automation::HostedControl* DNI1() const { return dni1_.get(); }

    // The NIF of the number the text holds (number, dash, letter), or nothing when the text
    // holds no number greater than 0, the number does not fit the control, or a step of the
    // control fails: the NIF of another number is never given.
    std::optional<QString> nifOf(const QString& text) const;

    // The sequence on a box: reads `input` and writes the NIF into `output` (into `input`
    // itself when `output` is null). The box is left as it was when there is no NIF.
    bool apply(QLineEdit* input, QLineEdit* output = nullptr) const;

private:
    std::unique_ptr<automation::HostedControl> dni1_;
};

} // namespace zentrafix
