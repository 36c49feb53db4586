#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type D as the user would, once it shows.
template <typename D>
void answerNextDialog(std::function<void(D *)> answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start(20);
}

// Types a file name into the next file dialog, in the type given, and accepts.
inline void pickFile(const QString &path, const QString &type = QString())
{
    answerNextDialog<QFileDialog>([path, type](QFileDialog *dialog) {
        if (!type.isEmpty())
            dialog->selectNameFilter(type);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Clicks the button of that text in the next message box once it shows,
// and notes the box's text.
inline void answerNextBox(const QString &button, QStringList *asked = nullptr)
{
    answerNextDialog<QMessageBox>([button, asked](QMessageBox *box) {
        if (asked)
            *asked << box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                b->click();
    });
}
