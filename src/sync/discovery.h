#pragma once
#include <QList>
#include <QString>
#include <QUrl>

class DavClient;

struct AddressBook {
    QUrl url;
    QString name; // as the server names it, else the last part of its path
};

// The address books the account's user has on the server: the address
// given may be the server's, the user's or one address book's itself
// (through /.well-known/carddav, current-user-principal and
// addressbook-home-set). Throws SyncError when the server cannot be asked.
QList<AddressBook> findAddressBooks(DavClient &client);
