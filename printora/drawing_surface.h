#pragma once
#include <QObject>

#include <memory>

namespace print {
class Surface;
}

namespace printora {

// A drawing surface of platform/print (the printer, a PDF file, a recorder, a picture) as an
// object that a client calling Connect by dispatch passes as StartPrint's argument or sets
// as its Destination.
//
//   auto picture = std::make_shared<print::PictureSurface>(QSize(800, 600));
//   printora::DrawingSurface target(picture);
//   doc.call(printora::dispid::Connect::StartPrint, {automation::Dispatch::toVariant(&target)});
class DrawingSurface : public QObject {
    Q_OBJECT
public:
    explicit DrawingSurface(std::shared_ptr<print::Surface> surface, QObject* parent = nullptr);
    ~DrawingSurface() override;

    std::shared_ptr<print::Surface> surface() const { return surface_; }

private:
    std::shared_ptr<print::Surface> surface_;
};

} // namespace printora
