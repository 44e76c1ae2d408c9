#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace forms {

// Every window of a program exists once and is addressed by its name, as the old forms
// were: asking for a window that is open gives that window; asking for one that is not open
// (never opened, or closed since) creates it again through its factory, whose constructor is
// the window's load step, and hands it to the placer (a multiple-document frame puts it in
// as a child window and shows it). Names are matched without regard to case.
//
//   registry.define("FCLIENTES", [](QWidget*) { return new FCLIENTES; });
//   registry.setPlacer([area](QWidget* w) { area->addSubWindow(w)->show(); });
//   registry.window("FCLIENTES");            // open or opened again
//   registry.find("FCLIENTES");              // nullptr while it is closed
//
// A window ends when it is destroyed; windows placed as children are destroyed when they
// are closed, so the next request creates a fresh one.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    using Placer = std::function<void(QWidget* window)>;

    explicit WindowRegistry(QObject* parent = nullptr);
    ~WindowRegistry() override;

    // Defines (or redefines) how the window of that name is made.
    void define(const QString& name, Factory factory);
    bool isDefined(const QString& name) const;
    QStringList definedNames() const;

    // The parent new windows get, and what places them once made.
    void setParentWidget(QWidget* parent);
    void setPlacer(Placer placer) { placer_ = std::move(placer); }

    // The open window of that name, or nullptr.
    QWidget* find(const QString& name) const;
    bool isOpen(const QString& name) const { return find(name) != nullptr; }

    // The open window, or a new one made and placed; nullptr when the name is not defined or
    // its factory made nothing (a factory that throws passes the exception on).
    QWidget* window(const QString& name);
    template <class T>
    T* window(const QString& name)
    {
        return qobject_cast<T*>(window(name));
    }

    // Names of the windows open now, in the order they were made.
    QStringList openNames() const;

    // Closes every open window.
    void closeAll();

signals:
    void created(const QString& name, QWidget* window);

private:
    struct Entry {
        QString name; // as defined
        Factory factory;
        QPointer<QObject> instance; // the window (a QWidget)
        quint64 serial = 0;
    };
    Entry* entry(const QString& name);
    const Entry* entry(const QString& name) const;

    std::map<QString, Entry> entries_; // by folded name
    QPointer<QObject> parent_;         // a QWidget
    Placer placer_;
    quint64 serial_ = 0;
};

} // namespace forms
