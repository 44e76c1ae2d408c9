/*
 * Constructs and destroys the object that carries a shared print surface for dispatch clients.
 */
#include "printora/drawing_surface.h"

#include "platform/print/surface.h"

namespace printora {

DrawingSurface::DrawingSurface(std::shared_ptr<print::Surface> surface, QObject* parent)
    : QObject(parent), surface_(std::move(surface))
{}

DrawingSurface::~DrawingSurface() = default;

} // namespace printora
