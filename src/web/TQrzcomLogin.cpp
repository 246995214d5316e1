#include "web/TQrzcomLogin.h"

namespace {

TQrzcomLogin::Quelle& quelleRef()
{
    static TQrzcomLogin::Quelle q;
    return q;
}

} // namespace

void TQrzcomLogin::setQuelle(Quelle quelle)
{
    quelleRef() = std::move(quelle);
}

TQrzcomLogin TQrzcomLogin::aktuell()
{
    const Quelle& q = quelleRef();
    return q ? q() : TQrzcomLogin {};
}
