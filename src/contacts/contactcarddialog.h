#pragma once
#include "exchange/contactcard.h"

#include <QDialog>
#include <functional>

class QFormLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The whole contact: its photo, names, organisation, every phone, e-mail,
// web page and address with its label, the birthday, the notes and what
// else its card holds. Each phone, e-mail, page and address opens through
// the desktop's handler (tel:, mailto:, the page, a map) and is copied with
// a button beside it. Read only when the file is.
class ContactCardDialog : public QDialog {
    Q_OBJECT
public:
    ContactCardDialog(const ContactRecord &contact, bool readOnly, QWidget *parent = nullptr);

    // The contact as the card now makes it.
    ContactRecord record() const { return m_card.record(); }
    bool isChanged() const { return m_changed; }

    // An image file as the card's photo, at most 512 pixels a side.
    // Throws AppError (naming the file) for one that is too large or no image.
    void setPhotoFromFile(const QString &path);

private:
    void build();
    void showPhoto();
    void choosePhoto();
    // A row of a phone, an e-mail, a page: its label, its value, a button
    // that opens it and one that copies it.
    void addLinkRow(int key, const QString &action, const std::function<QUrl(const QString &)> &url);
    void addAddressRow(int key);
    void addTextRow(const QString &label, int key, int part = -1);
    void addNoteRow(int key);
    void addOtherLines();
    void addEntry(QByteArrayView name, QByteArrayView parameters);
    void changed() { m_changed = true; }

    ContactCard m_card;
    bool m_readOnly;
    bool m_changed = false;
    QLabel *m_photo = nullptr;
    QPushButton *m_removePhoto = nullptr;
    QScrollArea *m_scroll = nullptr;
    QFormLayout *m_form = nullptr;
};
