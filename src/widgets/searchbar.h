#pragma once
#include <QLineEdit>

// The search line. It opens below the pages, the window growing by its
// height so that nothing else moves, and is gone again when closed.
// Enter asks for the first match; Escape closes it.
class SearchBar : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchBar(QWidget *parent = nullptr);
    static constexpr int Height = 22;

signals:
    void firstMatchWanted();
    void closeWanted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
