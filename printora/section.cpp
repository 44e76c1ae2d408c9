/*
 * Gives each new Section its own fresh Border, and lets a plain string assignment replace the
 * section's text.
 */
#include "printora/section.h"

#include "printora/border.h"

namespace printora {

Section::Section() : border_(new printora::Border) {}

Section::~Section() = default;

Section& Section::operator=(const QString& text)
{
    text_ = text;
    return *this;
}

} // namespace printora
