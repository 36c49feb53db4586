#pragma once
#include "widgets/fixeddialog.h"

#include <QUrl>
#include <memory>

class QLabel;
namespace Ui {
class AboutBox;
}

// The About box: the program's name, version and author, a picture, and
// two links, to the author's web page and to a new mail to the author. A
// link is underlined once the pointer moves over it, and stays so until
// the pointer next moves over the bare box, also between showings.
class AboutBox : public FixedDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
    ~AboutBox() override;
    const Ui::AboutBox &form() const { return *m_ui; }

    static QUrl webTarget();
    // "mailto:" the address, with the subject "Nomirad >> ".
    static QUrl mailTarget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keepLinksReadable();
    static void underline(QLabel *label, bool on);
    std::unique_ptr<Ui::AboutBox> m_ui;
};
