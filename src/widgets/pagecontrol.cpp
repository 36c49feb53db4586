#include "pagecontrol.h"

#include <QProxyStyle>
#include <QStyleOption>

namespace {

class PageGeometryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_TabWidgetTabContents && option)
            return option->rect.adjusted(PageControl::PageLeft, PageControl::PageTop, -PageControl::PageLeft,
                                         -(PageControl::PageLeft));
        if (element == SE_TabWidgetTabPane && option)
            return option->rect.adjusted(0, PageControl::PageTop - 2, 0, 0);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    auto *style = new PageGeometryStyle;
    style->setParent(this);
    setStyle(style);
}
