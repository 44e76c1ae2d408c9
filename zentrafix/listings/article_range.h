#pragma once
#include <QMap>
#include <QString>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace zentrafix {

// The range tabs of the stock and price listings: tab 0 (codes) with Text1(0) "0" and
// Text1(1) "ZZZ", tab 1 "Concepto" (descriptions) with Text1(2) "0" and Text1(3) "ZZZ".
QTabWidget* articleRangeTabs(QWidget* parent, const QString& codeCaption, QMap<int, QLineEdit*>& Text1);

// The field, lower bound and upper bound of the tab shown.
struct ArticleRange {
    QString field; // CODIGO or DESCRIPCION: filtered and sorted by
    QString from;
    QString to;
};
ArticleRange articleRange(const QTabWidget* tabs, const QMap<int, QLineEdit*>& Text1);

} // namespace zentrafix
