#pragma once
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class CodePageDialog;
}

// A file that keeps its text in a code page of the Windows it was made on
// (an Access 97 file, a CSV saved by Outlook): the user picks the one under
// which the first contacts read right. The preview is read again for each
// choice.
class CodePageDialog : public QDialog {
    Q_OBJECT
public:
    // The first rows under a code page, the column names first.
    using Preview = std::function<QList<QStringList>(const QByteArray &codePage)>;

    enum class Source { Access97, Csv };
    // `likely` is chosen first (windows-1251 when none is given).
    CodePageDialog(const QString &fileName, Preview preview, QWidget *parent = nullptr,
                   Source source = Source::Access97, const QByteArray &likely = {});
    ~CodePageDialog() override;
    const Ui::CodePageDialog &form() const { return *m_ui; }

    // As libmdb names it: "CP1251", "CP1252", "CP866", "KOI8-R".
    QByteArray codePage() const;

private:
    void showPreview();
    std::unique_ptr<Ui::CodePageDialog> m_ui;
    Preview m_preview;
};
