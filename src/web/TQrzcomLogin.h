// The web callbook login the user keeps in the call panel. The panel installs the source at
// start; until then the login is empty and no lookup logs in. The password is a secret: it goes
// into the login post and nowhere else.
#pragma once

#include <QString>
#include <functional>

struct TQrzcomLogin
{
    QString user;
    QString pw;

    bool vollstaendig() const { return !user.isEmpty() && !pw.isEmpty(); }

    using Quelle = std::function<TQrzcomLogin()>;
    // An empty function removes the source.
    static void setQuelle(Quelle quelle);
    static TQrzcomLogin aktuell();
};
