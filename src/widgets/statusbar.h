#pragma once
#include <QString>
#include <QVector>
#include <QWidget>

// A status bar of panels of a given width, each widened when its text needs
// it (never cut); the last one reaches to the right end.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        int width; // as laid out: the least it takes
        int shown; // what it takes now, its text included
        Qt::Alignment alignment;
        QString text;
    };
    explicit StatusBar(QWidget *parent = nullptr);
    void addPanel(int width, Qt::Alignment alignment, const QString &text = QString());
    QString panelText(int index) const { return m_panels.value(index).text; }
    void setPanelText(int index, const QString &text);
    QRect panelRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void nameForScreenReaders();
    int widthFor(const Panel &panel) const;
    QVector<Panel> m_panels;
};
