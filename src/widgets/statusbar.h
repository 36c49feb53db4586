#pragma once
#include <QString>
#include <QVector>
#include <QWidget>

// A status bar of fixed-width panels; the last one reaches to the right end.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    struct Panel {
        int width;
        Qt::Alignment alignment;
        QString text;
    };
    explicit StatusBar(QWidget *parent = nullptr);
    void addPanel(int width, Qt::Alignment alignment, const QString &text = QString());
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int index) const { return m_panels.value(index).text; }
    void setPanelText(int index, const QString &text);
    QRect panelRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVector<Panel> m_panels;
};
