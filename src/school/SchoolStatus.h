#pragma once

#include <QMetaType>
#include <QString>

// How a station stands with the school server, for the small status line.
struct SchoolStatus {
    enum class State {
        Local,      // no school server set: everything stays on this PC, as a single trainer
        Connecting, // the first attempt is under way
        Online,     // connected; records go as they are written
        Away,       // cannot be reached: records wait on this PC and go once it is back
        NotUsed,    // the settings are refused (password in the settings, a password file others can read)
    };
    State state = State::Local;
    QString reason; // the server's or the settings' own words, for Away and NotUsed
    int waiting = 0;
    int refused = 0;
    bool tls = false;

    // The status line's words; empty for Local, where there is nothing to say.
    QString text() const;
};
Q_DECLARE_METATYPE(SchoolStatus)
