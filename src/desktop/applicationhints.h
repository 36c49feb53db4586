#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// The application's current hint: the hint of the control under the mouse
// pointer (its own, or its nearest enclosing control's that has one), or of
// the highlighted menu item, enabled or not; empty when a menu closes.
// A control's hint is its status tip. hintChanged is raised only when the
// text differs from the one before.
class ApplicationHints : public QObject {
    Q_OBJECT
public:
    explicit ApplicationHints(QObject *parent = nullptr);
    ~ApplicationHints() override;

    QString hint() const { return m_hint; }
    void watchMenu(QMenu *menu);
    void watchMenuBar(QMenuBar *bar);
    // The hint for a control: its own or its nearest parent's that has one.
    static QString hintOf(const QWidget *widget);
    // Takes the hint of the control now under the pointer.
    void pointerAt(const QWidget *widget);

signals:
    void hintChanged(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHint(const QString &hint);
    QString m_hint;
    int m_menusOpen = 0; // watched menus on the screen
};
