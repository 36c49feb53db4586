#pragma once
#include <QString>

class QWidget;

// Asks whether to use a server whose certificate the system does not
// trust, showing its fingerprint. True when the user accepts it.
bool askToTrustCertificate(QWidget *parent, const QString &serverName, const QString &fingerprint);
