/*
 * Finds the database to start on, or makes one through a dialog that comes back until something is
 * made or the user quits. The making runs inside ErrorBoundary, so a failure there becomes false
 * and leads back to the dialog.
 */
#include "firststart.h"
#include "contacts/databaselocation.h"
#include "data/newdatabase.h"
#include "desktop/errorboundary.h"
#include "dialogs/firststartdialog.h"
#include "exchangeui/importcommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A new database made from a file of another program: all of it, or no
// database at all.
bool createFromFile(FirstStartDialog *dialog, const QString &path)
{
    const QString source = askForContactsFile(dialog);
    if (source.isEmpty())
        return false;
    ImportSummary summary;
    const bool made = ErrorBoundary::run([&] {
        // Outside the inner try: if this fails, whatever stands at path is not removed.
        createContactDatabase(path);
        try {
            summary = importIntoDatabase(dialog, path, source);
        } catch (...) {
            QFile::remove(path);
            throw;
        }
        if (summary.cancelled)
            QFile::remove(path);
    });
    if (made)
        showImportSummary(dialog, summary);
    return made && !summary.cancelled;
}

} // namespace

std::optional<QString> chooseStartDatabase(const QStringList &arguments)
{
    const DatabaseLocation where = locateDatabase(databasePlaces(arguments), [](const QString &path) {
        const QFileInfo info(path);
        // exists() follows links, so a link whose target is missing is noticed only through
        // isSymLink(); it then counts as found rather than being passed over.
        return info.exists() || info.isSymLink();
    });
    if (where.found)
        return where.path;
    FirstStartDialog dialog(where.lookedAt, QFileInfo(where.path).absolutePath());
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString path = QDir(dialog.folder()).filePath(QStringLiteral("Nomirad.mdb"));
        const bool made = dialog.choice() == FirstStartDialog::Choice::Create
                              ? ErrorBoundary::run([&] { createContactDatabase(path); })
                              : createFromFile(&dialog, path);
        if (made) {
            // The result is ignored: the new database is used even when its place could not be
            // remembered.
            ErrorBoundary::run([&] { rememberDatabase(path); });
            return path;
        }
    }
}
