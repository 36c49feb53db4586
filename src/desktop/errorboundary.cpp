/*
 * Turns exceptions from handlers into a message and a false result. run() catches, report() passes
 * the text to the current reporter, and setReporter() swaps that reporter, which starts as the
 * modal box. The reporter is shared by the whole process.
 */
#include "errorboundary.h"
#include "base/apperror.h"

#include <QApplication>
#include <QMessageBox>
#include <QCoreApplication>

namespace ErrorBoundary {
namespace {

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Nomirad"), message, QMessageBox::Ok);
    // A message may quote a contact or a file: its text is never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Held in a function's static, so it is ready at the first use, whichever caller comes first.
Reporter &currentReporter()
{
    static Reporter reporter = showErrorBox;
    return reporter;
}

} // namespace

void report(const QString &message)
{
    currentReporter()(message);
}

Reporter setReporter(Reporter reporter)
{
    Reporter previous = currentReporter();
    // An empty reporter brings the error box back, so report() has something to call.
    currentReporter() = reporter ? std::move(reporter) : Reporter(showErrorBox);
    return previous;
}

bool run(const std::function<void()> &handler)
{
    // AppError is caught ahead of std::exception so that its own message is used; what() is read
    // as text in the local 8-bit encoding, and anything else gets a general sentence.
    try {
        handler();
        return true;
    } catch (const AppError &e) {
        report(e.message());
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QCoreApplication::translate("Desktop", "Произошла непредвиденная ошибка."));
    }
    return false;
}

} // namespace ErrorBoundary
