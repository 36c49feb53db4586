#pragma once
#include "optiontable.h"

#include <QObject>
#include <array>

// The options in force: the one place their values live. Each change is
// written to the per-user store first and then announced, so the dialog's
// boxes, the tray's marks and the window's effects, which all observe it,
// show only what is stored. All are off until loaded.
class Options : public QObject {
    Q_OBJECT
public:
    explicit Options(QObject *parent = nullptr) : QObject(parent) {}

    bool operator[](Option option) const { return m_values[size_t(option)]; }
    // The stored value, or the default when none can be read; announced.
    void load(Option option);
    // Stores the value, then takes and announces it; a refused write throws
    // and changes nothing. AutoRun's value is the autostart entry's: it is
    // taken once the entry is written, before its key is stored.
    void set(Option option, bool on);

signals:
    void changed(Option option, bool on);

private:
    void take(Option option, bool on);
    std::array<bool, 9> m_values{};
};
